/*
 * Turns the command line into a Settings value, and a Settings value back into the arguments of a
 * child process. parseSettings reads through the options defined here, so their default strings,
 * not the initialisers in Settings, decide what an absent option yields. A refusal, the request
 * for help included, leaves as an exception carrying the usage text.
 */
#include "support/Settings.h"

#include <QCommandLineParser>

#include <stdexcept>

namespace bench {

namespace {

const QCommandLineOption kSeed(QStringLiteral("seed"), QStringLiteral("Seed of the generated installations."),
                               QStringLiteral("N"), QStringLiteral("1"));
const QCommandLineOption kRuns(QStringLiteral("runs"), QStringLiteral("Timed runs per side (the median is shown)."),
                               QStringLiteral("N"), QStringLiteral("5"));
const QCommandLineOption kBudget(QStringLiteral("budget"),
                                 QStringLiteral("Seconds after which a figure still running is stopped."),
                                 QStringLiteral("SECONDS"), QStringLiteral("180"));
const QCommandLineOption kOnly(QStringLiteral("only"), QStringLiteral("Figures to measure, by key (a,b,...)."),
                               QStringLiteral("KEYS"));
const QCommandLineOption kData(QStringLiteral("data"),
                               QStringLiteral("Folder of the generated installations and the work folders."),
                               QStringLiteral("FOLDER"), QStringLiteral(KAV_BENCH_DATA_DIR));
const QCommandLineOption kFigure(QStringLiteral("figure"), QStringLiteral("(internal) Measure one figure."),
                                 QStringLiteral("KEY"));
const QCommandLineOption kOnce(QStringLiteral("once"), QStringLiteral("(internal) One first run of a figure."),
                               QStringLiteral("KEY"));
const QCommandLineOption kStartUp(QStringLiteral("start-up"), QStringLiteral("(internal) One start-up."),
                                  QStringLiteral("FOLDER"));

// An empty `why` means that help was asked for; the text is then the usage alone, with no reason
// above it.
[[noreturn]] void refuse(const QCommandLineParser& parser, const QString& why)
{
    throw std::invalid_argument((why.isEmpty() ? parser.helpText() : why + u'\n' + parser.helpText()).toStdString());
}

template <typename Number>
Number positive(const QCommandLineParser& parser, const QCommandLineOption& option)
{
    bool ok = false;
    // An absent option arrives here as its default text and passes through the same check. Zero, a
    // negative number and text such as "abc" are refused.
    const double value = parser.value(option).toDouble(&ok);
    if (!ok || value <= 0)
        refuse(parser, QStringLiteral("--%1 takes a positive number.").arg(option.names().first()));
    return Number(value);
}

}  // namespace

// The budget and the list of keys are not passed on, so a child parsing these arguments gets the
// defaults for both. The option's name must stay first, because onceArguments replaces that entry.
QStringList Settings::figureArguments(const QString& key) const
{
    return {QStringLiteral("--figure"), key,
            QStringLiteral("--seed"),   QString::number(seed),
            QStringLiteral("--runs"),   QString::number(runs),
            QStringLiteral("--data"),   dataFolder};
}

QStringList Settings::onceArguments(const QString& key) const
{
    QStringList arguments = figureArguments(key);
    // Only the name changes; the key in the next entry becomes the value of --once.
    arguments[0] = QStringLiteral("--once");
    return arguments;
}

Settings parseSettings(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("KavKon's speed at full size, side by side with SQLite itself doing the same work."));
    parser.addHelpOption();
    parser.addOptions({kSeed, kRuns, kBudget, kOnly, kData, kFigure, kOnce, kStartUp});
    // parse() returns false on an error, where process() would print it and end the program. It
    // takes the first argument for the program's name and skips it.
    if (!parser.parse(arguments))
        refuse(parser, parser.errorText());
    // Tested before the numbers are read, so --help together with --runs 0 still shows the plain
    // usage.
    if (parser.isSet(QStringLiteral("help")))
        refuse(parser, {});

    Settings settings;
    settings.seed = positive<quint32>(parser, kSeed);
    settings.runs = positive<int>(parser, kRuns);
    settings.budgetSeconds = positive<double>(parser, kBudget);
    settings.dataFolder = parser.value(kData);
    // Skipping empty parts makes "a,,b" two keys, and an absent option an empty list rather than a
    // list of one empty key.
    settings.only = parser.value(kOnly).split(u',', Qt::SkipEmptyParts);
    settings.figure = parser.value(kFigure);
    settings.once = parser.value(kOnce);
    settings.startUpFolder = parser.value(kStartUp);
    return settings;
}

}  // namespace bench
