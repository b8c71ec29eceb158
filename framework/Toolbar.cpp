// The window toolbar and its items.
#include "framework/Controls.h"

#include <QAction>
#include <QEvent>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>

#include "framework/QtSide.h"
#include "framework/Window.h"

namespace fw {

namespace {

// Items are kept in the order AddItem added them, and Item(i) indexes them that way. The toolbar
// shares ownership of each item, which keeps the raw item pointer captured in each triggered
// connection valid while the toolbar lives.
struct ToolbarImpl : Control::Impl {
    std::vector<std::shared_ptr<ToolbarButton>> items;
};

// Marks an action whose item has a tooltip of its own.
constexpr const char* kHasTooltip = "fwHasTooltip";

// Qt makes a tooltip from an action's text; an item without a tooltip of its own shows none.
class NoDerivedTooltips : public QObject {
public:
    using QObject::QObject;
    // Only ToolTip events on a tool button whose action lacks the kHasTooltip mark are swallowed.
    // Everything else returns false, so Qt handles it as usual; hideText also removes a tooltip
    // that is already showing.
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() != QEvent::ToolTip) return false;
        auto* button = qobject_cast<QToolButton*>(watched);
        QAction* a = button ? button->defaultAction() : nullptr;
        if (!a || a->property(kHasTooltip).toBool()) return false;
        QToolTip::hideText();
        return true;
    }
};

}  // namespace

// --- ToolbarButton ---------------------------------------------------------------------------------

ToolbarButton::Impl::~Impl() { delete action; }

// The action has no Qt parent and is deleted by ~Impl. It starts unmarked, so until SetTooltip
// gives it text, the filter hides the tooltip Qt would make from the caption.
ToolbarButton::ToolbarButton() : d_(std::make_unique<Impl>()) {
    d_->self = this;
    d_->action = new QAction();
    d_->action->setProperty(kHasTooltip, false);
}

ToolbarButton::~ToolbarButton() = default;

const std::string& ToolbarButton::Caption() const { return d_->caption; }
void ToolbarButton::SetCaption(const std::string& caption) {
    d_->caption = caption;
    // Qt reads "&" as a mnemonic marker; the button shows the caption without it.
    d_->action->setText(ToQ(caption));
}
bool ToolbarButton::Enabled() const { return d_->action->isEnabled(); }
void ToolbarButton::SetEnabled(bool enabled) { d_->action->setEnabled(enabled); }
void ToolbarButton::SetTooltip(const std::string& tooltip) {
    d_->tooltip = tooltip;
    d_->action->setToolTip(ToQ(tooltip));
    // An empty tooltip clears the mark again, so the filter goes back to suppressing the tooltip
    // derived from the caption.
    d_->action->setProperty(kHasTooltip, !tooltip.empty());
}
ToolbarButton::Style ToolbarButton::ButtonStyle() const { return d_->style; }
// Both flags come from the style alone, so switching to another style clears separator and
// checkable.
void ToolbarButton::SetButtonStyle(Style style) {
    d_->style = style;
    d_->action->setSeparator(style == Style::Separator);
    d_->action->setCheckable(style == Style::ToggleButton);
}
void ToolbarButton::SetIcon(PicturePtr icon) {
    d_->icon = icon;
    d_->action->setIcon(detail::PictureIcon(icon));
}
bool ToolbarButton::Pressed() const { return d_->action->isChecked(); }
void ToolbarButton::SetPressed(bool pressed) {
    // setChecked emits toggled, never triggered: no Action.
    const bool checkable = d_->action->isCheckable();
    // Qt ignores setChecked on an action that is not checkable. A plain button is made checkable
    // first, and unpressing turns that back.
    if (!checkable) d_->action->setCheckable(true);
    d_->action->setChecked(pressed);
    if (!checkable && !pressed) d_->action->setCheckable(false);
}

// --- Toolbar ---------------------------------------------------------------------------------------

Toolbar::Toolbar(Window& window, std::string name, int index)
    : Control(window, std::move(name), index, detail::MakeControlImpl<ToolbarImpl>(new QToolBar(window.impl().main))) {
    // The toolbar stays fixed at the top of the main window, with text under 32-pixel icons and no
    // context menu.
    auto* tb = static_cast<QToolBar*>(d_->widget.data());
    tb->setMovable(false);
    tb->setFloatable(false);
    tb->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    tb->setIconSize(QSize(32, 32));
    tb->setContextMenuPolicy(Qt::PreventContextMenu);
    window.impl().main->addToolBar(Qt::TopToolBarArea, tb);
    tb->show();  // counts in the layout before the window is first shown
}

// The item is fully set up before its action joins the toolbar. A single filter, found by object
// name among the toolbar's direct children, serves all of its buttons. Adding an item ends by
// applying the wanted content size again.
std::shared_ptr<ToolbarButton> Toolbar::AddItem(const std::string& name, const std::string& caption,
                                                ToolbarButton::Style style, PicturePtr icon) {
    auto item = std::make_shared<ToolbarButton>();
    item->Name = name;
    item->SetCaption(caption);
    item->SetEnabled(true);
    item->SetButtonStyle(style);
    item->SetTooltip("");
    if (style != ToolbarButton::Style::Separator) item->SetIcon(std::move(icon));
    auto& d = static_cast<ToolbarImpl&>(*d_);
    auto* tb = static_cast<QToolBar*>(d.widget.data());
    ToolbarButton* raw = item.get();
    d.items.push_back(item);
    QAction* a = raw->impl().action;
    tb->addAction(a);
    // The filter is installed only when the toolbar made a widget for the action.
    if (QWidget* button = tb->widgetForAction(a)) {
        static constexpr const char* kFilter = "fwTooltips";
        auto* filter = tb->findChild<NoDerivedTooltips*>(kFilter, Qt::FindDirectChildrenOnly);
        if (!filter) {
            filter = new NoDerivedTooltips(tb);
            filter->setObjectName(kFilter);
        }
        button->installEventFilter(filter);
    }
    // Action reaches the program only while the window is dispatching.
    QObject::connect(a, &QAction::triggered, tb, [this, raw] {
        if (d_->Dispatching()) detail::Dispatch("Action", Action, *this, *raw);
    });
    // The toolbar's height can change with a new item, so the wanted content size is applied again
    // to keep the content area at that size.
    Owner().impl().ApplyContentSize(Owner().impl().wantW, Owner().impl().wantH);
    return item;
}

int Toolbar::Count() const { return int(static_cast<ToolbarImpl&>(*d_).items.size()); }

ToolbarButton& Toolbar::Item(int i) const {
    auto& items = static_cast<ToolbarImpl&>(*d_).items;
    // For example, with Count 3, an index of 3 or -1 throws.
    if (i < 0 || i >= int(items.size())) throw NilObjectException("no toolbar item at index " + std::to_string(i));
    return *items[size_t(i)];
}

void Toolbar::Click(ToolbarButton& item) {
    QAction* a = item.impl().action;
    // Clicking a disabled item or a separator does nothing. Otherwise the click takes the same
    // triggered path as a real one.
    if (!a->isEnabled() || a->isSeparator()) return;
    a->trigger();  // flips a toggle, then emits triggered
}

}  // namespace fw
