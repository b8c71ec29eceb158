// Controls with absolute geometry in a window's content area. Canvases and the toolbar have
// files of their own.
#include "framework/Controls.h"

#include <QApplication>
#include <QCheckBox>
#include <QFont>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QSlider>

#include <algorithm>
#include <vector>

#include "engine/CaseFolding.h"
#include "framework/QtSide.h"
#include "framework/Window.h"

namespace fw {

namespace {

// Paints the fill over the whole area, then the border as four strips inside the edges. For a
// 20×10 widget with thickness 8, the border is cut to 5, so the top and bottom strips cover all
// ten rows and the side strips get height 0.
class RectangleWidget : public QWidget {
public:
    using QWidget::QWidget;
    // The colours and the thickness start as white, black and 1 until the Rectangle setters change
    // them; each setter calls update, so the next paint uses the new values.
    QColor fill = Qt::white;
    QColor border = Qt::black;
    double thickness = 1.0;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), fill);
        // A thickness of 0 leaves only the fill.
        if (thickness <= 0) return;
        // The border is at most half the smaller side, so opposite strips meet but never run past
        // each other.
        const double t = std::min<double>(thickness, std::min(width(), height()) / 2.0);
        p.fillRect(QRectF(0, 0, width(), t), border);
        p.fillRect(QRectF(0, height() - t, width(), t), border);
        // The side strips lie between the top and bottom strips, so no corner is painted twice.
        p.fillRect(QRectF(0, t, t, height() - 2 * t), border);
        p.fillRect(QRectF(width() - t, t, t, height() - 2 * t), border);
    }
};

QWidget* Content(Window& w) { return detail::ContentOf(w); }
using detail::MakeControlImpl;

// Rounds to the nearest whole pixel, with 1 as the lowest: 11.5 gives 12, while 0.2 and any
// negative size give 1. A null widget is ignored.
void SetPixelSize(QWidget* widget, double pixels) {
    if (!widget) return;
    QFont f = widget->font();
    f.setPixelSize(std::max(1, int(pixels + 0.5)));
    widget->setFont(f);
}

// Both editors always exist, and `multiline` chooses the one that is shown, read and written.
struct TextFieldImpl : Control::Impl {
    QLineEdit* line = nullptr;
    QPlainTextEdit* area = nullptr;
    bool multiline = false;
    bool settingText = false;
};

// The shortcuts belong to the window's main widget, and SetDefault or SetCancel delete them before
// making new ones.
struct PushButtonImpl : Control::Impl {
    std::string caption;
    QShortcut* defaultKey = nullptr;
    QShortcut* defaultKey2 = nullptr;
    QShortcut* cancelKey = nullptr;
    QPointer<QPushButton> standIn;  // the focused button that looks default in its place
    QMetaObject::Connection followFocus;
    // Before the base deletes the widget: its going may move the focus.
    ~PushButtonImpl() override { QObject::disconnect(followFocus); }
};

// `focus` when it is a push button of b's window other than `b`; else nullptr.
QPushButton* FocusedOtherButton(QPushButton* b, QWidget* focus) {
    // Disabled buttons, buttons of other windows and `b` itself never count, so Return never goes
    // to a button that could not take it.
    auto* focused = qobject_cast<QPushButton*>(focus);
    if (!focused || focused == b || focused->window() != b->window() || !focused->isEnabled()) return nullptr;
    return focused;
}

// The caption is kept as given, so Caption returns exactly what was last set.
struct CheckBoxImpl : Control::Impl {
    std::string caption;
};

// Page 0 starts selected, with one page.
struct PagePanelImpl : Control::Impl {
    int pages = 1;
    int selected = 0;
};

}  // namespace

// --- Control ---------------------------------------------------------------------------------

Control::Impl::~Impl() {
    // The QPointer is already null if Qt deleted the widget with its parent, so the widget is
    // never deleted twice.
    if (widget) delete widget.data();
}

// A control on a page panel shows only while its own flag is set, its page is the one selected and
// the panel's own flag is set. The panel's flag is read, not whether the panel is actually shown.
void Control::Impl::ApplyVisibility() {
    if (!widget) return;
    bool shown = userVisible;
    if (panel) {
        auto& pd = static_cast<PagePanelImpl&>(panel->impl());
        shown = shown && pd.selected == page && pd.userVisible;
    }
    widget->setVisible(shown);
}

// A control's container is the window's content area, or the page panel that holds it; its
// edge locks keep the distances to the container's edges.
QWidget* Control::Impl::Container() const {
    // With no widget, no owner or no content area, there is no container, and locks and offsets do
    // nothing.
    if (!widget || !self) return nullptr;
    QWidget* content = self->Owner().impl().content;
    if (!content) return nullptr;
    // The panel counts only once the widget really is its child.
    if (panel && panel->impl().widget && widget->parentWidget() == panel->impl().widget) return widget->parentWidget();
    // A widget under any other parent has no container.
    return widget->parentWidget() == content ? content : nullptr;
}

// For a container 400 wide holding a widget at x 300, width 80, rightDist is 20. FollowWindowSize
// keeps this gap.
void Control::Impl::RememberDistances() {
    QWidget* container = Container();
    if (!container) return;
    rightDist = container->width() - (widget->x() + widget->width());
    bottomDist = container->height() - (widget->y() + widget->height());
}

// `w` and `h` are the content area's new size. A control inside a panel follows the panel's own
// size instead.
void Control::Impl::FollowWindowSize(int w, int h) {
    QWidget* container = Container();
    if (!container) return;
    if (container != self->Owner().impl().content) {
        w = container->width();
        h = container->height();
    }
    QRect g = widget->geometry();
    // Locked left and right, the width stretches: with w 500, rightDist 20 and x 10, the width
    // becomes 470. Locked right only, it moves: its left edge becomes 500 - 20 - 80 = 400.
    if (lockRight) {
        if (lockLeft)
            g.setWidth(std::max(0, w - rightDist - g.x()));
        else
            g.moveLeft(w - rightDist - g.width());
    }
    // The same rule applies downward, with the top lock in place of the left one.
    if (lockBottom) {
        if (lockTop)
            g.setHeight(std::max(0, h - bottomDist - g.y()));
        else
            g.moveTop(h - bottomDist - g.height());
    }
    // The geometry is set only when it changed, which spares the widget a needless resize.
    if (g != widget->geometry()) widget->setGeometry(g);
}

Control::Control(Window& window, std::string name, int index, std::unique_ptr<Impl> impl)
    : d_(std::move(impl)), window_(&window), name_(std::move(name)), index_(index) {
    // The back pointer comes first, because Container and FollowWindowSize reach the owner through
    // it.
    d_->self = this;
    if (d_->widget) {
        d_->widget->setObjectName(ToQ(name_));
        // Only a widget made directly in the content area gets the empty geometry and is shown
        // here.
        if (d_->widget->parentWidget() == Content(window)) {
            // No area until the program places it: a new control under the pointer gets no
            // enter or exit before its handlers are hooked up.
            d_->widget->setGeometry(0, 0, 0, 0);
            d_->widget->show();
        }
    }
}

// d_ owns the Impl, whose destructor deletes the widget.
Control::~Control() = default;

// Positions are in the window's content coordinates, also for a control inside a page panel.
QPoint Control::Impl::ContainerOffset() const {
    QWidget* container = Container();
    if (!container || container == self->Owner().impl().content) return {};
    return container->pos();
}

// Without a widget, every coordinate is 0.
int Control::Left() const { return d_->widget ? d_->widget->x() + d_->ContainerOffset().x() : 0; }
int Control::Top() const { return d_->widget ? d_->widget->y() + d_->ContainerOffset().y() : 0; }
int Control::Width() const { return d_->widget ? d_->widget->width() : 0; }
int Control::Height() const { return d_->widget ? d_->widget->height() : 0; }
// Each setter reads the other three values and goes through SetBounds, so the lock distances are
// taken again.
void Control::SetLeft(int v) { SetBounds(v, Top(), Width(), Height()); }
void Control::SetTop(int v) { SetBounds(Left(), v, Width(), Height()); }
void Control::SetWidth(int v) { SetBounds(Left(), Top(), v, Height()); }
void Control::SetHeight(int v) { SetBounds(Left(), Top(), Width(), v); }

// Converts from content coordinates into the container's and clamps a negative size to 0. With a
// panel at (50,40), SetBounds(60,70,…) puts the widget at (10,30).
void Control::SetBounds(int left, int top, int width, int height) {
    if (!d_->widget) return;
    const QPoint offset = d_->ContainerOffset();
    d_->widget->setGeometry(left - offset.x(), top - offset.y(), std::max(0, width), std::max(0, height));
    d_->RememberDistances();
}

// This is the program's own flag: a control on a page that is not selected still answers true.
bool Control::Visible() const { return d_->userVisible; }
void Control::SetVisible(bool v) {
    d_->userVisible = v;
    d_->ApplyVisibility();
    // The children read the panel's flag in ApplyVisibility, so hiding or showing a panel must
    // apply again to each control on it.
    if (auto* panel = dynamic_cast<PagePanel*>(this)) {
        for (auto& c : window_->impl().controls)
            if (c->impl().panel == panel) c->impl().ApplyVisibility();
    }
}
// Qt's isEnabled is also false when an ancestor is disabled.
bool Control::Enabled() const { return d_->widget && d_->widget->isEnabled(); }
void Control::SetEnabled(bool v) {
    if (d_->widget) d_->widget->setEnabled(v);
}
void Control::SetTooltip(const std::string& text) {
    if (d_->widget) d_->widget->setToolTip(ToQ(text));
}

// The distances come from the current geometry; a later SetBounds takes them again.
void Control::SetLocks(bool left, bool top, bool right, bool bottom) {
    d_->lockLeft = left;
    d_->lockTop = top;
    d_->lockRight = right;
    d_->lockBottom = bottom;
    d_->RememberDistances();
}

// The page panel becomes the control's container: it clips the control to the panel's area, so
// a page's control never covers (or takes the clicks of) a control outside the panel.
void Control::SetPanel(PagePanel& panel, int page) {
    // Without a widget, or once the control is already in the panel, only the panel and page are
    // recorded below.
    QWidget* panelWidget = panel.impl().widget;
    if (d_->widget && panelWidget && d_->widget->parentWidget() != panelWidget) {
        // The position is read in content coordinates before reparenting, while the old container
        // still gives the right offset.
        const int left = Left(), top = Top();
        d_->widget->setParent(panelWidget);
        // Set before RememberDistances: otherwise Container sees a parent that is neither the
        // content area nor the control's panel, and the distances are skipped.
        d_->panel = &panel;
        // A control at (120,90) in a panel at (100,80) lands at (20,10).
        d_->widget->move(left - panelWidget->x(), top - panelWidget->y());
        d_->RememberDistances();
    }
    d_->panel = &panel;
    d_->page = page;
    d_->ApplyVisibility();
}


// A negative index keeps the control out of the order. Only controls with the same parent are
// linked.
void Control::SetTabIndex(int index) {
    d_->tabIndex = index;
    if (!d_->widget) return;
    // Qt keeps one focus chain per window: link the ordered controls of this parent in turn.
    QWidget* parent = d_->widget->parentWidget();
    std::vector<Control*> ordered;
    for (auto& c : window_->impl().controls) {
        const Control::Impl& ci = c->impl();
        if (ci.tabIndex >= 0 && ci.widget && ci.widget->parentWidget() == parent) ordered.push_back(c.get());
    }
    // A stable sort lets controls with equal indexes keep the window's order of controls.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const Control* a, const Control* b) { return a->impl().tabIndex < b->impl().tabIndex; });
    QWidget* previous = nullptr;
    for (Control* c : ordered) {
        QWidget* w = c->impl().widget;
        // A widget that takes no tab focus is skipped, so the chain links across it.
        if (!(w->focusPolicy() & Qt::TabFocus)) continue;
        if (previous) QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

// The argument is ignored, and the paint comes later from the event loop.
void Control::Invalidate(bool) {
    if (d_->widget) d_->widget->update();
}
// Outside a paint, the widget repaints before this returns.
void Control::Refresh(bool) {
    if (!d_->widget) return;
    // Inside a paint Qt cannot paint again at once; the paint follows from the event loop.
    if (detail::PaintDepth() > 0)
        d_->widget->update();
    else
        d_->widget->repaint();
}

// --- Label -------------------------------------------------------------------------------------------

Label::Label(Window& window, std::string name, int index)
    : Control(window, std::move(name), index, MakeControlImpl<Control::Impl>(new QLabel(Content(window)))) {
    auto* l = static_cast<QLabel*>(d_->widget.data());
    // Plain text, so text that looks like markup shows as written.
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

std::string Label::Text() const { return FromQ(static_cast<QLabel*>(d_->widget.data())->text()); }
void Label::SetText(const std::string& text) { static_cast<QLabel*>(d_->widget.data())->setText(ToQ(text)); }
// Uses the same rounding and lower limit as SetPixelSize.
void Label::SetTextSize(double pixels) {
    QFont f = d_->widget->font();
    f.setPixelSize(std::max(1, int(pixels + 0.5)));
    d_->widget->setFont(f);
}
void Label::SetBold(bool bold) {
    QFont f = d_->widget->font();
    f.setBold(bold);
    d_->widget->setFont(f);
}
void Label::SetAlignment(Align align) {
    auto* l = static_cast<QLabel*>(d_->widget.data());
    Qt::Alignment a = align == Align::Left ? Qt::AlignLeft : align == Align::Center ? Qt::AlignHCenter : Qt::AlignRight;
    // A wrapping label aligns to the top and a single line is centred vertically, the same rule
    // SetMultiline keeps.
    l->setAlignment(a | (l->wordWrap() ? Qt::AlignTop : Qt::AlignVCenter));
}
void Label::SetTextColor(Color color) {
    QPalette p = d_->widget->palette();
    // Only exact black takes this path. Every other colour sets WindowText directly.
    if (color == Color(0x000000)) {
        // Black stands for ordinary text: it takes the palette's text colour, so the
        // label stays readable in a dark appearance and follows a change of palette. Other
        // roles set on the label stay.
        QPalette inherited;
        // Copies every brush set explicitly on the label, in each group and role, except
        // WindowText.
        for (int g = 0; g < int(QPalette::NColorGroups); ++g) {
            for (int r = 0; r < int(QPalette::NColorRoles); ++r) {
                const auto group = QPalette::ColorGroup(g);
                const auto role = QPalette::ColorRole(r);
                if (role != QPalette::WindowText && p.isBrushSet(group, role))
                    inherited.setBrush(group, role, p.brush(group, role));
            }
        }
        // A fresh palette with WindowText unset, so the label takes that colour from its parents
        // again.
        d_->widget->setPalette(inherited);
        return;
    }
    p.setColor(QPalette::WindowText, ToQColor(color));
    d_->widget->setPalette(p);
}
void Label::SetMultiline(bool multiline) {
    auto* l = static_cast<QLabel*>(d_->widget.data());
    l->setWordWrap(multiline);
    // Keeps the horizontal alignment and changes only the vertical part.
    Qt::Alignment h = l->alignment() & Qt::AlignHorizontal_Mask;
    l->setAlignment(h | (multiline ? Qt::AlignTop : Qt::AlignVCenter));
}

void Label::SetFontName(const std::string& name) {
    QFont f = d_->widget->font();
    // "System", in any case, takes the application font's families.
    if (engine::EqualsIgnoreCase(name, "System")) {
        f.setFamilies(QApplication::font().families());
        f.setStyleHint(QFont::AnyStyle);
    } else {
        f.setFamilies({ToQ(name)});
        // The serif names of other desktops, so that a missing one still looks like itself.
        static const char* const kSerif[] = {"Times", "Times New Roman", "Georgia", "serif"};
        const bool serif = std::any_of(std::begin(kSerif), std::end(kSerif),
                                       [&name](const char* s) { return engine::EqualsIgnoreCase(name, s); });
        // Any other unknown name gets no style hint, so Qt picks its ordinary fallback.
        f.setStyleHint(serif ? QFont::Serif : QFont::AnyStyle);
    }
    d_->widget->setFont(f);
}
void Label::SetItalic(bool italic) {
    QFont f = d_->widget->font();
    f.setItalic(italic);
    d_->widget->setFont(f);
}

// --- PushButton ----------------------------------------------------------------------------------

PushButton::PushButton(Window& window, std::string name, int index)
    : Control(window, std::move(name), index, MakeControlImpl<PushButtonImpl>(new QPushButton(Content(window)))) {
    auto* b = static_cast<QPushButton*>(d_->widget.data());
    // Off, so a button with focus does not become the default on its own; SetDefault handles that
    // look.
    b->setAutoDefault(false);
    // clicked comes from a user click or from click(), so Push also dispatches Action.
    QObject::connect(b, &QPushButton::clicked, b, [this] {
        if (d_->Dispatching()) detail::Dispatch("Action", Action, *this);
    });
}

// Returns the stored caption rather than the widget's text.
std::string PushButton::Caption() const { return static_cast<PushButtonImpl&>(*d_).caption; }
void PushButton::SetCaption(const std::string& caption) {
    static_cast<PushButtonImpl&>(*d_).caption = caption;
    static_cast<QPushButton*>(d_->widget.data())->setText(ToQ(caption));
}

void PushButton::SetTextSize(double pixels) { SetPixelSize(d_->widget, pixels); }

void PushButton::SetDefault(bool isDefault) {
    auto& d = static_cast<PushButtonImpl&>(*d_);
    auto* b = static_cast<QPushButton*>(d.widget.data());
    b->setDefault(isDefault);
    delete d.defaultKey;
    delete d.defaultKey2;
    d.defaultKey = d.defaultKey2 = nullptr;
    QObject::disconnect(d.followFocus);
    if (d.standIn) d.standIn->setDefault(false);
    d.standIn = nullptr;
    if (!isDefault) return;
    QWidget* top = Owner().impl().main;
    // Parented to the window's main widget, so Return and the keypad's Enter work wherever the
    // focus is in that window.
    d.defaultKey = new QShortcut(QKeySequence(Qt::Key_Return), top);
    d.defaultKey2 = new QShortcut(QKeySequence(Qt::Key_Enter), top);
    // Return presses the push button that has the keyboard focus, as on this desktop; the
    // default button takes it wherever else the focus is.
    for (QShortcut* s : {d.defaultKey, d.defaultKey2})
        QObject::connect(s, &QShortcut::activated, b, [this, b] {
            // An enabled button of the same window that has the focus is clicked in place of this
            // one. Push ignores a disabled default button.
            if (QPushButton* focused = FocusedOtherButton(b, QApplication::focusWidget()))
                focused->click();
            else
                Push();
        });
    // The look follows: the button that Return would press is the one drawn as the default.
    d.followFocus = QObject::connect(qApp, &QApplication::focusChanged, b, [&d, b](QWidget*, QWidget* now) {
        // No focus: also while a focused widget is being deleted, so the stand-in is left alone.
        if (!now || now->window() != b->window()) return;
        // Another button taking the focus is drawn as the default, and this one is not.
        QPushButton* focused = FocusedOtherButton(b, now);
        if (d.standIn && d.standIn != focused) d.standIn->setDefault(false);
        d.standIn = focused;
        if (focused) focused->setDefault(true);
        // Focus on any widget that is not a button gives the look back to this button.
        b->setDefault(!focused);
    });
}

// Escape on the window's main widget presses the button through Push, so a disabled cancel button
// ignores it. A second call replaces the key.
void PushButton::SetCancel(bool isCancel) {
    auto& d = static_cast<PushButtonImpl&>(*d_);
    delete d.cancelKey;
    d.cancelKey = nullptr;
    if (isCancel) {
        d.cancelKey = new QShortcut(QKeySequence(Qt::Key_Escape), Owner().impl().main);
        QObject::connect(d.cancelKey, &QShortcut::activated, d.widget.data(), [this] { Push(); });
    }
}

// Disabled buttons stay silent; click() emits clicked, which dispatches Action.
void PushButton::Push() {
    auto* b = static_cast<QPushButton*>(d_->widget.data());
    if (b && b->isEnabled()) b->click();
}

// --- CheckBox ---------------------------------------------------------------------------------------

CheckBox::CheckBox(Window& window, std::string name, int index)
    : Control(window, std::move(name), index, MakeControlImpl<CheckBoxImpl>(new QCheckBox(Content(window)))) {
    auto* b = static_cast<QCheckBox*>(d_->widget.data());
    // clicked is not emitted by setChecked, so SetValue runs no Action.
    QObject::connect(b, &QCheckBox::clicked, b, [this] {
        if (d_->Dispatching()) detail::Dispatch("Action", Action, *this);
    });
}

std::string CheckBox::Caption() const { return static_cast<CheckBoxImpl&>(*d_).caption; }
void CheckBox::SetCaption(const std::string& caption) {
    static_cast<CheckBoxImpl&>(*d_).caption = caption;
    static_cast<QCheckBox*>(d_->widget.data())->setText(ToQ(caption));
}
void CheckBox::SetTextSize(double pixels) { SetPixelSize(d_->widget, pixels); }
bool CheckBox::Value() const { return static_cast<QCheckBox*>(d_->widget.data())->isChecked(); }
void CheckBox::SetValue(bool checked) { static_cast<QCheckBox*>(d_->widget.data())->setChecked(checked); }

// --- Slider -------------------------------------------------------------------------------------------

Slider::Slider(Window& window, std::string name, int index)
    : Control(window, std::move(name), index,
              MakeControlImpl<Control::Impl>(new QSlider(Qt::Horizontal, Content(window)))) {
    auto* s = static_cast<QSlider*>(d_->widget.data());
    // SetRange and SetValue block signals, so only the user's changes dispatch ValueChanged. A
    // value that SetRange clamps (50 with range 0–10 becomes 10) sends none.
    QObject::connect(s, &QSlider::valueChanged, s, [this](int) {
        if (d_->Dispatching()) detail::Dispatch("ValueChanged", ValueChanged, *this);
    });
}

void Slider::SetRange(int minimum, int maximum) {
    auto* s = static_cast<QSlider*>(d_->widget.data());
    QSignalBlocker block(s);
    s->setRange(minimum, maximum);
}
void Slider::SetSteps(int lineStep, int pageStep) {
    auto* s = static_cast<QSlider*>(d_->widget.data());
    // A step below 1 becomes 1.
    s->setSingleStep(std::max(1, lineStep));
    s->setPageStep(std::max(1, pageStep));
}
int Slider::Value() const { return static_cast<QSlider*>(d_->widget.data())->value(); }
void Slider::SetValue(int value) {
    auto* s = static_cast<QSlider*>(d_->widget.data());
    QSignalBlocker block(s);
    s->setValue(value);
}

// --- TextField --------------------------------------------------------------------------------------

TextField::TextField(Window& window, std::string name, int index)
    : Control(window, std::move(name), index, MakeControlImpl<TextFieldImpl>(new QWidget(Content(window)))) {
    auto& d = static_cast<TextFieldImpl&>(*d_);
    // Both editors are children of a plain container; the field starts single-line with the area
    // hidden.
    d.line = new QLineEdit(d.widget);
    d.area = new QPlainTextEdit(d.widget);
    d.area->hide();
    // The inner editor follows the field's size.
    class Follow : public QObject {
    public:
        // Parented to the container, so the filter is deleted with it.
        explicit Follow(TextFieldImpl* d) : QObject(d->widget), d_(d) {}
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Resize) {
                // Both editors fill the field, the hidden one too, so a switch of mode needs no
                // new layout.
                d_->line->setGeometry(d_->widget->rect());
                d_->area->setGeometry(d_->widget->rect());
            }
            return false;
        }
        TextFieldImpl* d_;
    };
    d.widget->installEventFilter(new Follow(&d));
}

std::string TextField::Text() const {
    auto& d = static_cast<TextFieldImpl&>(*d_);
    // Reads whichever editor is current.
    return FromQ(d.multiline ? d.area->toPlainText() : d.line->text());
}
void TextField::SetText(const std::string& text) {
    auto& d = static_cast<TextFieldImpl&>(*d_);
    if (d.multiline)
        d.area->setPlainText(ToQ(text));
    else
        d.line->setText(ToQ(text));
}
void TextField::SetTextSize(double pixels) {
    // The font is set on the container, and the child editors inherit it.
    QFont f = d_->widget->font();
    f.setPixelSize(std::max(1, int(pixels + 0.5)));
    d_->widget->setFont(f);
}
void TextField::SetReadOnly(bool readOnly) {
    auto& d = static_cast<TextFieldImpl&>(*d_);
    // Both editors are set, so the setting survives a switch of mode.
    d.line->setReadOnly(readOnly);
    d.area->setReadOnly(readOnly);
}
void TextField::SetMultiline(bool multiline) {
    auto& d = static_cast<TextFieldImpl&>(*d_);
    // Setting the same mode again does nothing.
    if (d.multiline == multiline) return;
    const std::string text = Text();
    {
        QSignalBlocker b1(d.line), b2(d.area);
        // The flag flips before SetText, so the text lands in the newly chosen editor while both
        // editors' signals are blocked.
        d.multiline = multiline;
        SetText(text);
    }
    d.line->setVisible(!multiline);
    d.area->setVisible(multiline);
}

// --- PagePanel ------------------------------------------------------------------------------------

PagePanel::PagePanel(Window& window, std::string name, int index)
    : Control(window, std::move(name), index, MakeControlImpl<PagePanelImpl>(new QWidget(Content(window)))) {}

// A negative count becomes 0.
void PagePanel::SetPageCount(int pages) { static_cast<PagePanelImpl&>(*d_).pages = std::max(0, pages); }
int PagePanel::SelectedPanelIndex() const { return static_cast<PagePanelImpl&>(*d_).selected; }

void PagePanel::SetSelectedPanelIndex(int page) {
    auto& d = static_cast<PagePanelImpl&>(*d_);
    // A page out of range, or the page already selected, changes nothing; with 0 pages no page can
    // be selected.
    if (page < 0 || page >= d.pages || page == d.selected) return;
    d.selected = page;
    // Visibility is applied again for each control the window holds on this panel.
    for (auto& c : Owner().impl().controls)
        if (c->impl().panel == this) c->impl().ApplyVisibility();
}

// --- Rectangle ------------------------------------------------------------------------------------

Rectangle::Rectangle(Window& window, std::string name, int index)
    : Control(window, std::move(name), index, MakeControlImpl<Control::Impl>(new RectangleWidget(Content(window)))) {}

void Rectangle::SetFillColor(Color color) {
    // Like the other setters, this stores the value and schedules a repaint.
    static_cast<RectangleWidget*>(d_->widget.data())->fill = ToQColor(color);
    d_->widget->update();
}
void Rectangle::SetBorderColor(Color color) {
    static_cast<RectangleWidget*>(d_->widget.data())->border = ToQColor(color);
    d_->widget->update();
}
void Rectangle::SetBorderThickness(double points) {
    // A negative thickness becomes 0, so no border is drawn.
    static_cast<RectangleWidget*>(d_->widget.data())->thickness = std::max(0.0, points);
    d_->widget->update();
}

}  // namespace fw
