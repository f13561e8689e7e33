/*
 * Sets lines of text on pages, with positions in twips, and draws them with a QPainter on a
 * QPrinter that is its own or passed in. print splits the text, printLine moves the position and
 * counts page breaks, and drawText starts the painter and carries out the breaks when there is
 * something visible to draw. A document thus begins with its first visible line and goes on over
 * further print calls until endDoc, killDoc or the destructor ends it. If the painter can't start,
 * failed_ blocks drawing until endDoc or killDoc clears it.
 */
#include "print/Printer.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QRegularExpression>
#include <QSizeF>
#include <QStringList>

#include <algorithm>

namespace platform::print {
namespace {

constexpr int TabWidth = 8;
// A line that ends this close below the page's foot still fits: the sum of
// the line heights may differ from their product by a rounding error.
constexpr double FootToleranceTwips = 0.01;
// Sizes tried below one that does not fit go down by this factor.
constexpr double FitStep = 0.99;
const QString DefaultFontName = QStringLiteral("Courier New CE");

// CR LF, a lone LF and a lone CR each end a line.
QStringList splitLines(const QString& text)
{
    // CR LF stands first so that it counts as one break: "a\r\nb" gives two lines, not three. A
    // break at the end gives an empty last line, so printing "a\n" moves down two lines.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    return text.split(lineBreak);
}

// Tab characters become blanks up to the next multiple of TabWidth columns.
QString expandTabs(const QString& line)
{
    if (!line.contains(QLatin1Char('\t')))
        return line;
    QString out;
    for (const QChar c : line) {
        // out.size() is the current column: in "ab\tc" it is 2, so 6 blanks follow and c lands in
        // column 8. At a multiple of 8 a tab gives 8 blanks.
        if (c == QLatin1Char('\t'))
            out.append(QString(TabWidth - out.size() % TabWidth, QLatin1Char(' ')));
        else
            out.append(c);
    }
    return out;
}

QPageLayout::Orientation toQt(Printer::Orientation orientation)
{
    return orientation == Printer::Orientation::Landscape ? QPageLayout::Landscape
                                                          : QPageLayout::Portrait;
}

}  // namespace

// Replaces a missing family only when its name begins with "Courier": by the first installed
// candidate below, else by the system's fixed font. Other names come back unchanged. Each answer
// is kept for the whole run, so a font installed later doesn't change a name already looked up.
QString printableFontFamily(const QString& name)
{
    static QHash<QString, QString> resolved;
    const auto known = resolved.constFind(name);
    if (known != resolved.constEnd())
        return *known;

    const QStringList installed = QFontDatabase::families();
    const auto has = [&installed](const QString& family) {
        return installed.contains(family, Qt::CaseInsensitive);
    };
    QString family = name;
    if (!has(name) && name.startsWith(QLatin1String("Courier"), Qt::CaseInsensitive)) {
        family = QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
        for (const QString& candidate :
             {QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono")}) {
            if (has(candidate)) {
                family = candidate;
                break;
            }
        }
    }
    resolved.insert(name, family);
    return family;
}

Printer::Printer()
    : owned_(std::make_unique<QPrinter>(QPrinter::HighResolution)), target_(owned_.get()),
      fontName_(DefaultFontName)
{
    setupOwnedPrinter();
}

// The caller keeps the target, which must outlive this object; its margins are left as they are.
Printer::Printer(QPrinter& target) : target_(&target), fontName_(DefaultFontName) {}

Printer::Printer(const QString& pdfFile)
    : owned_(std::make_unique<QPrinter>(QPrinter::HighResolution)), target_(owned_.get()),
      fontName_(DefaultFontName)
{
    setupOwnedPrinter();
    printToPdf(pdfFile);
}

Printer::~Printer()
{
    // The painter must end while its printer still exists, so it happens here, before the members
    // are destroyed.
    if (painter_.isActive())
        painter_.end();
}

void Printer::setupOwnedPrinter()
{
    // A page of the printer's own size, with a margin that every printer can
    // print into.
    target_->setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
}

QPrinter& Printer::device()
{
    return *target_;
}

void Printer::printToPdf(const QString& pdfFile)
{
    // A document under way is finished on the output it began with, as a QPrinter can't change its
    // output while printing.
    if (painter_.isActive())
        endDoc();
    target_->setOutputFormat(QPrinter::PdfFormat);
    target_->setPageSize(QPageSize(QPageSize::A4));
    target_->setOutputFileName(pdfFile);
}

QString Printer::fontName() const { return fontName_; }
void Printer::setFontName(const QString& name) { fontName_ = name; }
double Printer::fontSize() const { return fontSize_; }
// Zero or a negative size is ignored and the old size stays.
void Printer::setFontSize(double points) { fontSize_ = points > 0 ? points : fontSize_; }
bool Printer::fontBold() const { return fontBold_; }
void Printer::setFontBold(bool bold) { fontBold_ = bold; }
bool Printer::fontItalic() const { return fontItalic_; }
void Printer::setFontItalic(bool italic) { fontItalic_ = italic; }

QString Printer::printedFontFamily() const
{
    return printableFontFamily(fontName_);
}

QFont Printer::currentFont() const
{
    return fontAt(fontSize_);
}

QFont Printer::fontAt(double points) const
{
    QFont font(printedFontFamily());
    font.setPointSizeF(points);
    font.setBold(fontBold_);
    font.setItalic(fontItalic_);
    font.setStyleHint(QFont::TypeWriter, QFont::PreferDefault);
    return font;
}

Printer::Orientation Printer::orientation() const { return orientation_; }

void Printer::setOrientation(Orientation orientation)
{
    orientation_ = orientation;
    target_->setPageOrientation(toQt(orientation));
}

int Printer::printQuality() const { return printQuality_; }
void Printer::setPrintQuality(int quality) { printQuality_ = quality; }

double Printer::currentX() const { return currentX_; }
void Printer::setCurrentX(double twips) { currentX_ = twips; }
double Printer::currentY() const { return currentY_; }
void Printer::setCurrentY(double twips) { currentY_ = twips; }

// At 600 dots an inch, 300 pixels are half of TwipsPerInch; twipsToDevice is the inverse.
double Printer::deviceToTwips(double pixels) const
{
    return pixels * TwipsPerInch / target_->resolution();
}

double Printer::twipsToDevice(double twips) const
{
    return twips * target_->resolution() / TwipsPerInch;
}

QRectF Printer::printableArea() const
{
    return target_->pageLayout().paintRectPixels(target_->resolution());
}

double Printer::pageWidth() const
{
    return deviceToTwips(printableArea().width());
}

double Printer::pageHeight() const
{
    return deviceToTwips(printableArea().height());
}

double Printer::textHeight() const
{
    // The metrics are given the target, so they measure in the printer's pixels; without it they
    // would use the screen's resolution.
    return deviceToTwips(QFontMetricsF(currentFont(), target_).lineSpacing());
}

double Printer::textWidth(const QString& text) const
{
    return deviceToTwips(QFontMetricsF(currentFont(), target_).horizontalAdvance(expandTabs(text)));
}

// Finds a size at which each of `pages` fits on one sheet, with the current family and style.
// Pages don't add up: with 40 and 60 lines, 60 decide the height. The size is never raised above
// `points`, and the font set on the printer isn't changed.
double Printer::fontSizeToFit(const QStringList& pages, double points) const
{
    const QRectF area = printableArea();
    if (area.isEmpty() || points <= 0)
        return points;
    // The widest line of any page and the line count of the longest page
    // decide (every line is measured: a font need not be monospaced).
    QStringList lines;
    qsizetype mostLines = 0;
    for (const QString& page : pages) {
        const QStringList pageLines = splitLines(page);
        mostLines = std::max(mostLines, pageLines.size());
        for (const QString& line : pageLines)
            lines << expandTabs(line);
    }
    const auto extent = [&](double size) {
        const QFontMetricsF metrics(fontAt(size), target_);
        double widest = 0;
        for (const QString& line : lines)
            widest = std::max(widest, metrics.horizontalAdvance(line));
        return QSizeF(widest, double(mostLines) * metrics.lineSpacing());
    };
    const auto fits = [&](const QSizeF& size) {
        return size.width() <= area.width() && size.height() <= area.height();
    };
    const QSizeF wanted = extent(points);
    if (fits(wanted))
        return points;
    // Text grows almost in proportion to its size; the sizes below the
    // proportional one are measured until one fits.
    double size = points * std::min(area.width() / std::max(wanted.width(), 1.0),
                                    area.height() / std::max(wanted.height(), 1.0));
    // For example, 10 points on an area 4800 wide with text 6000 wide start at 8; if that is still
    // too wide, 7.92 is tried next. The lower limit of a hundredth of `points` ends the loop even
    // when nothing fits.
    while (size > points / 100 && !fits(extent(size)))
        size *= FitStep;
    return size;
}

bool Printer::print(const QString& text)
{
    for (const QString& line : splitLines(text)) {
        printLine(expandTabs(line));
        // printLine returns nothing, so a painter that could not start is seen through failed_.
        if (failed_)
            return false;
    }
    return true;
}

void Printer::printLine(const QString& line)
{
    const double lineHeight = textHeight();
    // With a page of 1000 and lines of 300, three lines end at 900 and the fourth would end at
    // 1200, so it goes to the next page. At the top of a page no break is made, so a line taller
    // than the page doesn't leave an empty one before it.
    if (currentY_ > 0 && currentY_ + lineHeight > pageHeight() + FootToleranceTwips) {
        // Counted here and carried out by drawText, so blank lines at the end of a document add no
        // empty page.
        ++pendingBreaks_;
        currentY_ = 0;
    }
    // Blanks leave no mark, so a page is begun only for visible text.
    if (!line.trimmed().isEmpty() && !drawText(line))
        return;
    currentX_ = 0;
    currentY_ += lineHeight;
}

bool Printer::beginPainting()
{
    if (painter_.isActive())
        return true;
    // Without this, every further line would try to start the painter again.
    if (failed_)
        return false;
    // Set again because the owner of a passed-in target may have changed it since.
    target_->setPageOrientation(toQt(orientation_));
    if (!painter_.begin(target_)) {
        failed_ = true;
        return false;
    }
    // Reset here and not in forgetDocument, so pageCount still tells the pages of the last
    // document after it has ended.
    pageCount_ = 1;
    pendingBreaks_ = 0;  // breaks before the first text would only give blank pages
    return true;
}

bool Printer::drawText(const QString& line)
{
    if (!beginPainting())
        return false;
    for (; pendingBreaks_ > 0; --pendingBreaks_) {
        target_->newPage();
        ++pageCount_;
    }
    const QFont font = currentFont();
    painter_.setFont(font);
    const QFontMetricsF metrics(font, target_);
    // currentY_ is the top of the line, while QPainter wants the baseline, hence the ascent.
    painter_.drawText(QPointF(twipsToDevice(currentX_), twipsToDevice(currentY_) + metrics.ascent()),
                      line);
    return true;
}

void Printer::newPage()
{
    // Two calls between two texts leave one blank page: the count is 2, and the second text goes
    // on page 3.
    ++pendingBreaks_;
    currentX_ = 0;
    currentY_ = 0;
}

bool Printer::endDoc()
{
    // Read before forgetDocument clears failed_. When nothing visible was printed there is no
    // document to end, and the result is true unless starting one had failed.
    const bool started = !failed_;
    const bool finished = !painter_.isActive() || painter_.end();
    forgetDocument();
    return started && finished;
}

void Printer::killDoc()
{
    if (painter_.isActive()) {
        // Comes before end, which would otherwise complete the job.
        target_->abort();
        painter_.end();
    }
    forgetDocument();
}

void Printer::forgetDocument()
{
    pendingBreaks_ = 0;
    currentX_ = 0;
    currentY_ = 0;
    failed_ = false;
}

bool Printer::isPrinting() const
{
    return painter_.isActive();
}

int Printer::pageCount() const
{
    return pageCount_;
}

namespace {

std::unique_ptr<Printer>& programPrinterHolder()
{
    static std::unique_ptr<Printer> printer;
    return printer;
}

}  // namespace

// Makes the shared printer at the first call, and anew after a reset; the cleanup is registered
// just once. A reference kept from before resetProgramPrinter is no longer valid.
Printer& programPrinter()
{
    auto& printer = programPrinterHolder();
    if (!printer) {
        printer = std::make_unique<Printer>();
        // The printer must go before the application object does.
        static const bool cleanupRegistered = (qAddPostRoutine(resetProgramPrinter), true);
        Q_UNUSED(cleanupRegistered);
    }
    return *printer;
}

void resetProgramPrinter()
{
    auto& printer = programPrinterHolder();
    // An unfinished document is dropped first; the destructor alone would end it normally and so
    // let it print.
    if (printer)
        printer->killDoc();
    printer.reset();
}

}  // namespace platform::print
