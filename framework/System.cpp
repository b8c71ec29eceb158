// Screen, message box, desktop services and translations.
#include "framework/System.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QMessageBox>
#include <QScreen>
#include <QTranslator>
#include <QUrl>

#include <map>
#include <memory>
#include <optional>

#include "framework/QtSide.h"

namespace fw {

namespace detail {
std::optional<std::pair<int, int>>& ScreenOverride() {
    static std::optional<std::pair<int, int>> value;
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
}  // namespace detail

namespace Screen {

int Width() {
    if (detail::ScreenOverride()) return detail::ScreenOverride()->first;
    QScreen* s = qApp ? QGuiApplication::primaryScreen() : nullptr;
    return s ? s->geometry().width() : 1280;
}

int AvailableHeight() {
    if (detail::ScreenOverride()) return detail::ScreenOverride()->second;
    QScreen* s = qApp ? QGuiApplication::primaryScreen() : nullptr;
    return s ? s->availableGeometry().height() : 800;
}

}  // namespace Screen

void MessageBox(const std::string& text) {
    if (detail::ModalIsHeadless() || !qApp) {
        detail::RunModalMessage(text);
        return;
    }
    detail::RunModalMessage(text);  // records it
    QMessageBox box;
    box.setIcon(QMessageBox::Information);
    box.setText(ToQ(text));
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}

bool OpenWithDesktop(const std::string& pathOrUrl) {
    if (detail::RecordingOpens()) {
        detail::OpensLog().push_back(pathOrUrl);
        return true;
    }
    if (pathOrUrl.empty()) return false;
    QString s = ToQ(pathOrUrl);
    QUrl url = s.startsWith('/') || QFileInfo::exists(s) ? QUrl::fromLocalFile(QFileInfo(s).absoluteFilePath())
                                                         : QUrl(s);
    return QDesktopServices::openUrl(url);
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
        if (!t->load(QStringLiteral(":/translations/plumdrop_") + ToQ(lang) + QStringLiteral(".qm"))) t.reset();
        it = translators.emplace(lang, std::move(t)).first;
    }
    if (!it->second) return englishDefault;
    QString s = it->second->translate(context, key);
    return s.isEmpty() ? englishDefault : FromQ(s);
}

}  // namespace fw
