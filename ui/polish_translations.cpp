/*
 * Installs two translators on the application: Qt's own Polish file, if it loads, and a small
 * built-in table. Qt asks the one installed last first, so the table wins and passes on whatever
 * it lacks.
 */
#include "ui/polish_translations.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <string_view>

namespace tarvik {
namespace {

// What Qt's Polish translation leaves in English.
class MissingTranslations final : public QTranslator {
public:
    using QTranslator::QTranslator;

    // The base class counts a translator with no loaded file as empty, and Qt announces no
    // language change for an empty one.
    bool isEmpty() const override { return false; }

    QString translate(const char* context, const char* source, const char*, int) const override
    {
        static constexpr struct {
            std::string_view context, source, polish;
        } texts[] {
            { "QDockWidget", "Closes the dock widget", "Zamyka panel" },
            { "QDockWidget", "Undocks and re-attaches the dock widget", "Odłącza panel od okna i przyłącza go z powrotem" },
            { "QDockWidget", "Float", "Odłącz" },
            { "QDockWidget", "Close", "Zamknij" },
        };
        for (const auto& text : texts)
            if (context && source && text.context == context && text.source == source)
                return QString::fromUtf8(text.polish.data(), static_cast<qsizetype>(text.polish.size()));
        // A null string means not found, so Qt goes on to the next translator.
        return {};
    }
};

} // namespace

void install_polish_translations()
{
    auto* qt = new QTranslator(qApp);
    if (qt->load(QLocale(QLocale::Polish), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(qt);
    QApplication::installTranslator(new MissingTranslations(qApp)); // asked first
}

} // namespace tarvik
