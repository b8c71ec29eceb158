// The menu model: one object tree, shown by a QMenuBar in every window that is given it.
#include "framework/Menu.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QStringList>

#include "engine/CaseFolding.h"
#include "framework/Application.h"
#include "framework/Core.h"
#include "framework/QtSide.h"

namespace fw {

namespace detail {

// Reads leading modifier names, each ending in "+", until a name is unknown or no "+" is left,
// then takes the remainder as the key: "Cmd+Option+1" gives "Ctrl+Alt+1", "Cmd+Ctrl+K" gives
// "Ctrl+K", and "Shift+F5" stays "Shift+F5".
QString ShortcutToQt(const std::string& shortcut) {
    if (shortcut.empty()) return QString();
    QStringList parts;
    QString rest = ToQ(shortcut);
    bool modifier = false;
    // Modifier names, each followed by "+", then the key (which may itself be "+").
    for (;;) {
        int plus = rest.indexOf(QLatin1Char('+'));
        // A "+" at the start or end belongs to the key, so "Cmd++" stops after "Cmd" with "+" as
        // the key and becomes "Ctrl++".
        if (plus <= 0 || plus == rest.size() - 1) break;
        QString name = rest.left(plus).trimmed().toLower();
        QString qt;
        if (name == "cmd" || name == "command" || name == "ctrl" || name == "control")
            qt = "Ctrl";
        else if (name == "option" || name == "alt" || name == "opt")
            qt = "Alt";
        else if (name == "shift")
            qt = "Shift";
        else
            break;
        if (!parts.contains(qt)) parts << qt;
        modifier = true;
        rest = rest.mid(plus + 1);
    }
    // Ctrl is added only when no modifier name was recognised: "Z" gives "Ctrl+Z".
    if (!modifier) parts << "Ctrl";  // a bare key means Cmd+key
    parts << rest.trimmed();
    return parts.join(QLatin1Char('+'));
}

}  // namespace detail

namespace {
// An item counts as a separator by its kind or by the text "-" alone.
bool IsSeparator(const MenuItem& item) {
    return item.ItemKind() == MenuItem::Kind::Separator || item.Text() == "-";
}

// Depth-first: the first item of that name (and index) among `items` and their descendants.
MenuItem* FindIn(const std::vector<std::unique_ptr<MenuItem>>& items, const std::string& name, int index) {
    for (auto& item : items) {
        // The item itself is checked before its descendants, so a matching menu wins over a
        // matching child; an index of -1 matches any index.
        if (engine::EqualsIgnoreCase(item->Name(), name) && (index < 0 || item->Index() == index)) return item.get();
        if (MenuItem* found = item->Find(name, index)) return found;
    }
    return nullptr;
}
}  // namespace

// --- MenuItem::Impl -----------------------------------------------------------------------------

void MenuItem::Impl::EnsureMenu() {
    // The submenu is made once, on demand; later calls keep the same QMenu.
    if (menu) return;
    menu = new QMenu();
    menu->setTitle(ToQ(text));
    action->setMenu(menu);
    // Before each showing, the application's menu enabling runs, so enabled states are current
    // when the menu opens.
    QObject::connect(menu, &QMenu::aboutToShow, menu, [] {
        if (Application* app = Application::Current()) app->EnableMenuItems();
    });
    // Adds the actions of children already held, in their order.
    for (auto& c : children) menu->addAction(c->impl().action);
}

void MenuItem::Impl::Sync() {
    // Sync reads the item through `self`, so `self` must be set before the first call.
    const bool separator = IsSeparator(*self);
    // A separator's "-" is only its marker; some styles would draw it as a section title.
    action->setText(separator ? QString() : ToQ(text));
    if (menu) menu->setTitle(ToQ(text));
    action->setSeparator(separator);
    // Read in Qt's portable names: with a translation loaded the native ones are "Strg+Z".
    action->setShortcut(QKeySequence(detail::ShortcutToQt(shortcut), QKeySequence::PortableText));
    // Application-wide context lets the shortcut fire whichever window has focus.
    action->setShortcutContext(Qt::ApplicationShortcut);
    action->setIcon(detail::PictureIcon(icon));
    // The icon is shown in the menu only when one is set.
    action->setIconVisibleInMenu(bool(icon));
    action->setEnabled(enabled);
    action->setVisible(visible);
}

MenuItem::Impl::~Impl() {
    // The children are destroyed first, then this item's menu, then its action.
    children.clear();
    delete menu;
    delete action;
}

// --- MenuItem ---------------------------------------------------------------------------------------

MenuItem::MenuItem(std::string name, Kind kind, int index)
    : name_(std::move(name)), kind_(kind), index_(index), d_(std::make_unique<Impl>()) {
    // Set before the Sync call below, which reads the item through it.
    d_->self = this;
    d_->action = new QAction();
    d_->action->setObjectName(ToQ(name_));
    if (kind == Kind::Quit) d_->action->setMenuRole(QAction::QuitRole);
    if (kind == Kind::Preferences) d_->action->setMenuRole(QAction::PreferencesRole);
    if (kind == Kind::ApplicationMenu) d_->action->setMenuRole(QAction::ApplicationSpecificRole);
    // The connection belongs to the action, which this item's Impl deletes, so the lambda does not
    // outlive the item it captures.
    QObject::connect(d_->action, &QAction::triggered, d_->action, [this] {
        if (d_->menu) return;  // a menu title is not a command
        // Nothing of the item is read after its command: the command may rebuild the menu.
        const bool quits = kind_ == Kind::Quit;
        detail::Guarded("Menu", [&] {
            if (Application* app = Application::Current()) {
                // With no handler taking the command, a Quit item still quits the application.
                if (!app->RunMenuHandler(*this) && quits) app->Quit();
            }
        });
    });
    d_->Sync();
}

MenuItem::~MenuItem() = default;

const std::string& MenuItem::Text() const { return d_->text; }
void MenuItem::SetText(const std::string& text) {
    d_->text = text;
    d_->Sync();
}
const std::string& MenuItem::Shortcut() const { return d_->shortcut; }
void MenuItem::SetShortcut(const std::string& shortcut) {
    d_->shortcut = shortcut;
    d_->Sync();
}
void MenuItem::SetIcon(PicturePtr icon) {
    d_->icon = std::move(icon);
    d_->Sync();
}
bool MenuItem::Enabled() const { return d_->enabled; }
void MenuItem::SetEnabled(bool enabled) {
    d_->enabled = enabled;
    // Only the action's enabled state changes, so no full Sync is needed.
    d_->action->setEnabled(enabled);
}
bool MenuItem::Visible() const { return d_->visible; }
void MenuItem::SetVisible(bool visible) {
    d_->visible = visible;
    d_->action->setVisible(visible);
}
bool MenuItem::AutoEnabled() const { return d_->autoEnabled; }
void MenuItem::SetAutoEnabled(bool autoEnabled) { d_->autoEnabled = autoEnabled; }

MenuItem& MenuItem::Append(std::unique_ptr<MenuItem> child) {
    if (!child) throw NilObjectException("MenuItem::Append: no item");
    MenuItem& ref = *child;
    // The child records its parent and takes its parent's bar.
    ref.d_->parent = this;
    ref.d_->bar = d_->bar;
    d_->children.push_back(std::move(child));
    // Gaining a child turns this item into a submenu.
    d_->EnsureMenu();
    d_->menu->addAction(ref.d_->action);
    return ref;
}

int MenuItem::Count() const { return int(d_->children.size()); }

MenuItem& MenuItem::Child(int i) const {
    // For example, Child(Count()) throws rather than reading past the end.
    if (i < 0 || i >= Count()) throw NilObjectException("no menu item at index " + std::to_string(i));
    return *d_->children[size_t(i)];
}

MenuItem* MenuItem::Find(const std::string& name, int index) { return FindIn(d_->children, name, index); }

bool MenuItem::Trigger() {
    Application* app = Application::Current();
    // Runs menu enabling first, so the enabled and visible checks see what a click would see.
    if (app) app->EnableMenuItems();
    if (!d_->enabled || !d_->visible || IsSeparator(*this)) return false;
    bool handled = false;
    const bool quits = kind_ == Kind::Quit;
    detail::Guarded("Menu", [&] {
        if (app) {
            handled = app->RunMenuHandler(*this);
            if (!handled && quits) {
                app->Quit();
                // An unhandled Quit counts as handled because it quits.
                handled = true;
            }
        }
    });
    return handled;
}

// --- MenuBar ----------------------------------------------------------------------------------------

void MenuBar::Impl::Fill(QMenuBar* bar) {
    // Clears the bar first, then adds every menu in order, so the Qt bar matches the model.
    bar->clear();
    for (auto& m : menus) bar->addAction(m->impl().action);
}

MenuBar::MenuBar() : d_(std::make_unique<Impl>()) {}

MenuBar::~MenuBar() {
    // Each live Qt bar lets go of the actions before the menus and their actions are destroyed
    // with the members; a bar already deleted is a null QPointer and is skipped.
    for (auto& b : d_->qtBars)
        if (b) b->clear();
}

MenuItem& MenuBar::Append(std::unique_ptr<MenuItem> menu) {
    if (!menu) throw NilObjectException("MenuBar::Append: no menu");
    MenuItem& ref = *menu;
    ref.impl().bar = this;
    // A top-level item always gets a QMenu, even with no children yet, so its title opens a menu.
    ref.impl().EnsureMenu();
    d_->menus.push_back(std::move(menu));
    // The new menu appears at once in every live Qt bar made from this model.
    for (auto& b : d_->qtBars)
        if (b) b->addAction(ref.impl().action);
    return ref;
}

int MenuBar::Count() const { return int(d_->menus.size()); }

MenuItem& MenuBar::Menu(int i) const {
    if (i < 0 || i >= Count()) throw NilObjectException("no menu at index " + std::to_string(i));
    return *d_->menus[size_t(i)];
}

MenuItem* MenuBar::Find(const std::string& name, int index) { return FindIn(d_->menus, name, index); }

namespace detail {
QMenuBar* MakeQtMenuBar(MenuBar& bar, QWidget* parent) {
    auto* qbar = new QMenuBar(parent);
    // Non-native, so each window shows its own bar.
    qbar->setNativeMenuBar(false);
    bar.impl().Fill(qbar);
    // Drops pointers to Qt bars already deleted before recording the new one, so the list does not
    // grow as windows close.
    bar.impl().qtBars.erase(std::remove_if(bar.impl().qtBars.begin(), bar.impl().qtBars.end(),
                                           [](const QPointer<QMenuBar>& p) { return p.isNull(); }),
                            bar.impl().qtBars.end());
    bar.impl().qtBars.push_back(qbar);
    return qbar;
}
}  // namespace detail

}  // namespace fw
