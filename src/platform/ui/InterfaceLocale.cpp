#include "ui/InterfaceLocale.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>
#include <optional>

namespace platform::ui {

namespace {

std::unique_ptr<QTranslator>& installedTranslator()
{
    static std::unique_ptr<QTranslator> translator;
    return translator;
}

// The default locale before the first change, to go back to.
std::optional<QLocale>& startLocale()
{
    static std::optional<QLocale> locale;
    return locale;
}

void removeTranslator()
{
    std::unique_ptr<QTranslator>& translator = installedTranslator();
    if (translator && QCoreApplication::instance())
        QCoreApplication::removeTranslator(translator.get());
    translator.reset();
}

// Qt's translations of `locale`'s language, from Qt's own folder or from
// "translations" beside the program (where a Windows installation keeps
// them); nothing when neither holds them.
std::unique_ptr<QTranslator> loadQtTranslation(const QLocale& locale)
{
    const QStringList folders = {
        QLibraryInfo::path(QLibraryInfo::TranslationsPath),
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("translations")),
    };
    auto translator = std::make_unique<QTranslator>();
    for (const QString& folder : folders) {
        if (translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"), folder))
            return translator;
    }
    return nullptr;
}

// Widgets take the default locale when they are made; those made before
// are told of the new one.
void applyDefaultLocale(const QLocale& locale)
{
    QLocale::setDefault(locale);
    if (QCoreApplication::instance()) {
        QEvent change(QEvent::LocaleChange);
        QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
    }
}

}  // namespace

void setInterfaceLocale(const QLocale& locale)
{
    if (!startLocale())
        startLocale() = QLocale();
    removeTranslator();
    if (locale.language() != QLocale::English && QCoreApplication::instance()) {
        installedTranslator() = loadQtTranslation(locale);
        if (installedTranslator())
            QCoreApplication::installTranslator(installedTranslator().get());
    }
    QLocale withoutGroups(locale);
    withoutGroups.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    applyDefaultLocale(withoutGroups);
}

bool interfaceTranslated()
{
    return installedTranslator() != nullptr;
}

void resetInterfaceLocale()
{
    removeTranslator();
    if (startLocale())
        applyDefaultLocale(*startLocale());
}

}  // namespace platform::ui
