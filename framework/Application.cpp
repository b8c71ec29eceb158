// The application object, start-up of Qt, menu commands and menu enabling.
#include "framework/Application.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>

#include <algorithm>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <map>
#include <utility>
#include <vector>

#include "engine/CaseFolding.h"
#include "framework/Menu.h"
#include "framework/QtSide.h"
#include "framework/Window.h"

namespace fw {

namespace {

std::vector<Application*>& Applications() {
    static std::vector<Application*> apps;
    return apps;
}

// Handlers are kept by item name without regard to case.
std::string Lower(const std::string& s) { return engine::FoldCase(s); }

// Runs menu enabling before Qt matches a key press against the menu shortcuts, so a disabled
// item cannot be reached through its shortcut.
class ShortcutFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::ShortcutOverride) {
            auto* k = static_cast<QKeyEvent*>(e);
            const auto mods = k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
            // Also for a held key: each repeat fires the shortcut again.
            if (mods && k->key() != Qt::Key_Control && k->key() != Qt::Key_Alt && k->key() != Qt::Key_Shift &&
                k->key() != Qt::Key_Meta) {
                if (Application* app = Application::Current()) app->EnableMenuItems();
            }
        }
        return false;
    }
};

void AutoEnable(MenuItem& item, const Application& app) {
    for (int i = 0; i < item.Count(); ++i) {
        MenuItem& child = item.Child(i);
        if (child.Count() > 0) {
            AutoEnable(child, app);
        } else {
            // Every pass starts from the same ground: Quit always works, an auto-enabled item
            // works when it has a command, anything else waits for the enabling event.
            child.SetEnabled(child.ItemKind() == MenuItem::Kind::Quit ||
                             (child.AutoEnabled() && app.HasMenuHandler(child.Name())));
        }
    }
}

}  // namespace

namespace detail {
namespace {
Program& TheProgram() {
    static Program program;
    return program;
}
}  // namespace

const Program& CurrentProgram() { return TheProgram(); }

std::ostream& ErrorOutput() {
    const std::string& name = TheProgram().name;
    return name.empty() ? std::cerr : std::cerr << name << ": ";
}

// X11 first wherever an X server is offered, on a Wayland desktop through XWayland too: there
// windows keep the places the program gives them, which a Wayland compositor never lets a
// program choose. Wayland second; and first where no X server is named (DISPLAY), which X11
// could not reach anyway. The player's own choice, in QT_QPA_PLATFORM or a -platform argument,
// stands. An argument and not the variable: that would pass on to the programs started from here.
std::vector<char*> QtArguments(const char* platformVariable, const char* display, int argc, char** argv) {
    std::vector<char*> arguments(argv, argv + argc);
    bool chosen = platformVariable && *platformVariable;
    for (int i = 1; i + 1 < argc && !chosen; ++i)  // as Qt reads them: with a value after it
        chosen = std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0;
    if (!chosen && argc > 0) {
        static char option[] = "-platform";
        static char xFirst[] = "xcb;wayland";
        static char waylandFirst[] = "wayland;xcb";
        arguments.insert(arguments.begin() + 1, {option, display && *display ? xFirst : waylandFirst});
    }
    arguments.push_back(nullptr);
    return arguments;
}

void InstallShortcutFilter() {
    static ShortcutFilter* filter = nullptr;
    if (filter || !qApp) return;
    filter = new ShortcutFilter(qApp);
    qApp->installEventFilter(filter);
}
}  // namespace detail

void Init(int& argc, char** argv, Program program) {
    detail::TheProgram() = std::move(program);
    if (QCoreApplication::instance()) return;
#ifdef __GLIBC__
    // Blocks of a quarter megabyte and more (renderings of pictures, window buffers) come from
    // the system and go back to it when freed. Left to itself the allocator raises this bound
    // after the first large block is freed and keeps every later one in its heap, so memory
    // taken by the large window stayed with the program after a change to a smaller size.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    // Qt keeps the arguments for the whole process and takes out those it has read; the
    // program gets back the rest.
    static auto* const arguments =
        new std::vector<char*>(detail::QtArguments(std::getenv("QT_QPA_PLATFORM"), std::getenv("DISPLAY"), argc, argv));
    static int count = int(arguments->size()) - 1;
    // Lives for the whole process: widgets of static objects may outlast main.
    auto* app = new QApplication(count, arguments->data());
    if (count <= argc) {
        std::copy(arguments->begin(), arguments->begin() + count + 1, argv);
        argc = count;
    }
    QGuiApplication::setApplicationDisplayName(QString());
    app->setQuitOnLastWindowClosed(false);
    detail::InstallShortcutFilter();
    detail::LoadQtTranslation();
    QObject::connect(app, &QGuiApplication::applicationStateChanged, app, [](Qt::ApplicationState state) {
        Application* a = Application::Current();
        if (!a) return;
        if (state == Qt::ApplicationActive)
            detail::Guarded("Activate", [&] { a->Event_Activate(); });
        else
            detail::Guarded("Deactivate", [&] { a->Event_Deactivate(); });
    });
}

Application::Application() : d_(new Impl) { Applications().push_back(this); }

Application::~Application() {
    auto& apps = Applications();
    apps.erase(std::remove(apps.begin(), apps.end(), this), apps.end());
    delete d_;
}

Application* Application::Current() {
    auto& apps = Applications();
    return apps.empty() ? nullptr : apps.back();
}

void Application::SetVersion(const std::string& version) { QCoreApplication::setApplicationVersion(ToQ(version)); }

void Application::SetName(const std::string& name) { d_->name = name; }
const std::string& Application::Name() const { return d_->name; }

void Application::SetMenuBar(MenuBar* menuBar) { d_->menuBar = menuBar; }
MenuBar* Application::GetMenuBar() const { return d_->menuBar; }

void Application::AddMenuHandler(const std::string& itemName, std::function<bool(MenuItem&)> handler) {
    d_->handlers[Lower(itemName)] = std::move(handler);
}

bool Application::HasMenuHandler(const std::string& itemName) const {
    auto it = d_->handlers.find(Lower(itemName));
    return it != d_->handlers.end() && it->second;
}

bool Application::RunMenuHandler(MenuItem& item) {
    auto it = d_->handlers.find(Lower(item.Name()));
    if (it == d_->handlers.end() || !it->second) return false;
    auto handler = it->second;  // the handler may rebind itself
    return handler(item);
}

int Application::Run() {
    d_->running = true;
    // The windows the start shows appear once it is done, at the size and place it gave them.
    detail::HoldShows();
    const bool opened = detail::Guarded("Open", [&] { Event_Open(); });
    detail::ShowHeldWindows();
    if (!opened && WindowCount() == 0) {
        // Nothing to show and no menu to quit from: stop here, and skip the close event so
        // that a half-done start saves nothing over the user's settings.
        d_->running = false;
        d_->closed = true;
        return 1;
    }
    int rc = 0;
    {
        // Until the close event is done: its message box, too, gives way to the end of the session.
        detail::SessionEndListener listener(*this);
        detail::DisplayLossWatch displayLoss(*this);
        if (!d_->quitting && qApp) rc = QApplication::exec();
        d_->running = false;
        if (!d_->closed) {
            d_->closed = true;
            detail::Guarded("Close", [&] { Event_Close(); });
        }
    }
    // A signal that came while no event loop read it (during the close event) still ends the
    // program by that signal; one that comes from here on does so by itself.
    Impl::EndIfSignalled(*this);
    return d_->endStatus.value_or(rc);
}

void Application::Quit() {
    if (d_->quitting) return;
    d_->quitting = true;
    if (!d_->closed) {
        d_->closed = true;
        detail::Guarded("Close", [&] { Event_Close(); });
    }
    if (qApp) QCoreApplication::exit(0);
}

void Application::EnableMenuItems() {
    if (d_->enabling) return;
    d_->enabling = true;
    if (d_->menuBar) {
        for (int i = 0; i < d_->menuBar->Count(); ++i) AutoEnable(d_->menuBar->Menu(i), *this);
    }
    detail::Guarded("EnableMenuItems", [&] { Event_EnableMenuItems(); });
    d_->enabling = false;
}

}  // namespace fw
