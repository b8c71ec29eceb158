// Screen, message box, desktop services and translations.
#include "framework/System.h"

#include <QDeadlineTimer>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTranslator>
#include <QUrl>

#include <map>
#include <memory>
#include <optional>

#include "framework/Application.h"
#include "framework/QtSide.h"
#include "framework/Testing.h"

namespace fw {

namespace detail {
std::optional<testing::ScreenArea>& ScreenOverride() {
    static std::optional<testing::ScreenArea> value;
    return value;
}
std::string& LanguageOverride() {
    static std::string value;
    return value;
}
bool& RecordingOpens() {
    static bool value = false;
    return value;
}
std::vector<std::string>& OpensLog() {
    static std::vector<std::string> value;
    return value;
}
bool& RecordedOpensAnswer() {
    static bool value = true;
    return value;
}
bool& RecordedOpensFailLater() {
    static bool value = false;
    return value;
}
// Qt's own texts (key names in shortcuts, standard buttons) in the language of the program's
// texts, when the system has Qt's translation for it; otherwise Qt's English stays.
void LoadQtTranslation() {
    static QTranslator* installed = nullptr;
    if (!qApp) return;
    if (installed) {
        QCoreApplication::removeTranslator(installed);
        delete installed;
        installed = nullptr;
    }
    const std::string& lang = LanguageOverride();
    const QLocale locale = lang.empty() ? QLocale::system() : QLocale(ToQ(lang));
    if (locale.language() == QLocale::English || locale.language() == QLocale::C) return;
    auto* t = new QTranslator(qApp);
    if (t->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(t);
        installed = t;
    } else {
        delete t;
    }
}
}  // namespace detail

namespace {
// How long after its start the desktop's opener can still report that nothing shows the file.
constexpr int kOpenerAnswerTime = 30000;  // ms
}  // namespace

namespace Screen {

namespace {
QScreen* MainScreen() { return qApp ? QGuiApplication::primaryScreen() : nullptr; }
}  // namespace

int Width() {
    if (detail::ScreenOverride()) return detail::ScreenOverride()->width;
    QScreen* s = MainScreen();
    return s ? s->geometry().width() : 1280;
}

int AvailableHeight() {
    if (detail::ScreenOverride()) return detail::ScreenOverride()->availableHeight;
    QScreen* s = MainScreen();
    return s ? s->availableGeometry().height() : 800;
}

int AvailableTop() {
    if (detail::ScreenOverride()) return detail::ScreenOverride()->availableTop;
    QScreen* s = MainScreen();
    return s ? s->availableGeometry().y() : 0;
}

int AvailableWidth() {
    if (detail::ScreenOverride()) return detail::ScreenOverride()->availableWidth;
    QScreen* s = MainScreen();
    return s ? s->availableGeometry().width() : 1280;
}

int AvailableRight() {
    // A pretended screen's free area begins at its left edge.
    if (detail::ScreenOverride()) return detail::ScreenOverride()->availableWidth;
    QScreen* s = MainScreen();
    return s ? s->availableGeometry().x() + s->availableGeometry().width() : 1280;
}

}  // namespace Screen

void MessageBox(const std::string& text) {
    // Once an end signal has come, nobody waits for a message: the session ends first.
    if (detail::SessionEndsBeforeModal()) return;
    detail::ShowHeldWindows();  // the message comes over the windows shown before it
    // Titled with the program's name; left empty, the desktop shows the binary's file name.
    const Application* app = Application::Current();
    const std::string title = app ? app->Name() : std::string();
    if (!qApp) {
        detail::RunModalMessage(text, title);
        return;
    }
    QMessageBox box;
    box.setWindowTitle(ToQ(title));
    box.setIcon(QMessageBox::Information);
    box.setText(ToQ(text));
    box.setStandardButtons(QMessageBox::Ok);
    // Above the window it serves: the modal window up, else the main window.
    detail::SetOwner(box, detail::MessageOwner());
    const bool headless = detail::ModalIsHeadless();
    detail::RunModalMessage(text, title);  // records it; headless, answers it
    if (!headless) box.exec();
}

bool OpenWithDesktop(const std::string& pathOrUrl, std::function<void()> failedLater) {
    if (detail::RecordingOpens()) {
        detail::OpensLog().push_back(pathOrUrl);
        if (detail::RecordedOpensFailLater() && failedLater && qApp)
            QMetaObject::invokeMethod(qApp, [failedLater] { detail::Guarded("OpenWithDesktop", failedLater); },
                                      Qt::QueuedConnection);
        return detail::RecordedOpensAnswer();
    }
    if (pathOrUrl.empty()) return false;
    QString s = ToQ(pathOrUrl);
    const bool local = s.startsWith('/') || QFileInfo::exists(s);
    // The desktop's opener starts apart from us and would report a missing file only in its own
    // output, after we had answered success.
    if (local && !QFileInfo::exists(s)) return false;
    QUrl url = local ? QUrl::fromLocalFile(QFileInfo(s).absoluteFilePath()) : QUrl(s);
    const QString xdgOpen = QStandardPaths::findExecutable("xdg-open");
    if (xdgOpen.isEmpty()) return QDesktopServices::openUrl(url);
    // Qt hands the file to xdg-open and answers success as soon as that has started; where no
    // program is set to show the file, xdg-open says so only in its exit code. So it runs here,
    // watched. It may also wait for the browser it started until that closes: an end long after
    // the start is the browser's, and says nothing about opening the page.
    auto* opener = new QProcess;  // not parented: a browser still open at our quit stays open
    opener->setProgram(xdgOpen);
    // Encoded as Qt's own opener hands it over: a space or a letter beyond ASCII in a folder's
    // name would otherwise reach the opener as a malformed address.
    opener->setArguments({QString::fromLatin1(url.toEncoded())});
    opener->setStandardInputFile(QProcess::nullDevice());
    opener->setProcessChannelMode(QProcess::ForwardedChannels);  // its complaints go to the log
    const QDeadlineTimer answerTime(kOpenerAnswerTime);
    QObject::connect(opener, &QProcess::finished, opener,
                     [opener, answerTime, failedLater](int exitCode, QProcess::ExitStatus status) {
                         opener->deleteLater();
                         const bool failed = status != QProcess::NormalExit || exitCode != 0;
                         if (failed && !answerTime.hasExpired() && failedLater)
                             detail::Guarded("OpenWithDesktop", failedLater);
                     });
    opener->start();
    if (opener->waitForStarted()) return true;
    delete opener;
    return false;
}

std::string Localized(const char* context, const char* key, const std::string& englishDefault,
                      const std::string& language) {
    std::string lang = language;
    if (lang.empty()) lang = detail::LanguageOverride();
    if (lang.empty()) lang = QLocale::system().name().left(2).toStdString();
    if (lang.empty() || lang == "en" || lang == "C" || !context || !key) return englishDefault;
    static std::map<std::string, std::unique_ptr<QTranslator>> translators;
    auto it = translators.find(lang);
    if (it == translators.end()) {
        auto t = std::make_unique<QTranslator>();
        if (!t->load(ToQ(detail::CurrentProgram().translations + lang) + QStringLiteral(".qm"))) t.reset();
        it = translators.emplace(lang, std::move(t)).first;
    }
    if (!it->second) return englishDefault;
    QString s = it->second->translate(context, key);
    return s.isEmpty() ? englishDefault : FromQ(s);
}

}  // namespace fw
