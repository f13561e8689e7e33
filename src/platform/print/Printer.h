#pragma once

#include <QFont>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <memory>

class QPrinter;

namespace platform::print {

// The program's printer: text printed line by line in one font, in the
// manner of the runtime's Printer object, over QPrinter and QPainter.
//
// Positions and sizes are in twips (1440 per inch), measured from the top
// left corner of the page's printable area. A document begins with the first
// text printed and ends with endDoc(). Pages never come out empty: a page
// break asked for by newPage() (or by text running past the page's foot)
// takes effect only when text follows it, so newPage() right before endDoc()
// leaves no blank page behind.
//
// The font "Courier New CE" (and any other Courier) is printed in an
// installed monospaced font with Polish letters (Liberation Mono, which has
// Courier New's metrics, else DejaVu Sans Mono) when the font itself is not
// installed. Tab characters advance to the next column that is a multiple
// of 8 characters.
class Printer {
public:
    enum class Orientation { Portrait = 1, Landscape = 2 };
    static constexpr int TwipsPerInch = 1440;
    static constexpr int HighQuality = -4;  // the runtime's print quality "high"

    // A printer of its own: the system's default printer.
    Printer();
    // Prints on a printer set up elsewhere (the one chosen in the printer
    // dialog); `target` must outlive this object.
    explicit Printer(QPrinter& target);
    // Prints into a PDF file.
    explicit Printer(const QString& pdfFile);
    ~Printer();
    Printer(const Printer&) = delete;
    Printer& operator=(const Printer&) = delete;

    // The printer that receives the pages: the printer dialog sets it up.
    QPrinter& device();
    // From now on print into a PDF file (ends an open document first).
    void printToPdf(const QString& pdfFile);

    // Font, kept from one document to the next.
    QString fontName() const;
    void setFontName(const QString& name);
    double fontSize() const;  // points
    void setFontSize(double points);
    bool fontBold() const;
    void setFontBold(bool bold);
    bool fontItalic() const;
    void setFontItalic(bool italic);
    // The installed family that prints for fontName().
    QString printedFontFamily() const;

    Orientation orientation() const;
    void setOrientation(Orientation orientation);  // takes effect from the next page
    int printQuality() const;
    void setPrintQuality(int quality);  // kept; the resolution is the device's own

    // Print position, in twips.
    double currentX() const;
    void setCurrentX(double twips);
    double currentY() const;
    void setCurrentY(double twips);

    // Size of the printable area of a page, in twips.
    double pageWidth() const;
    double pageHeight() const;
    // Height of one line and width of a text in the current font, in twips.
    double textHeight() const;
    double textWidth(const QString& text) const;
    // The largest font size, at most `points`, at which each of `pages`
    // (their lines split as print() splits them) fits on one page in the
    // current font: every line within the printable width, the lines of the
    // longest page within its height. One size for all the pages of a
    // printout, so that none prints larger than the others. Measured on the
    // printer at its resolution; the font is not changed.
    double fontSizeToFit(const QStringList& pages, double points) const;

    // Prints `text` at the current position. Each CR LF (or a lone LF or CR)
    // starts a new line; after the last line the position moves to the start
    // of the next line, as after every line: CurrentX back to 0, CurrentY
    // down by the line height. A line that would run past the page's foot
    // goes to the top of a new page. Returns false when the printer could
    // not be started (no printer, a PDF file that cannot be written).
    bool print(const QString& text = {});
    // Ends the current page; the next text goes to the top of a new page.
    void newPage();
    // Ends the document and sends it to the printer. Returns false when
    // finishing the output failed.
    bool endDoc();
    // Abandons the document being printed.
    void killDoc();

    bool isPrinting() const;
    // Pages begun in the current (or last) document.
    int pageCount() const;

private:
    void setupOwnedPrinter();
    QFont currentFont() const;
    QFont fontAt(double points) const;
    QRectF printableArea() const;  // device pixels
    double deviceToTwips(double pixels) const;
    double twipsToDevice(double twips) const;
    bool beginPainting();
    void printLine(const QString& line);
    bool drawText(const QString& line);
    // After a document ended: the next begins at the top of a page.
    void forgetDocument();

    std::unique_ptr<QPrinter> owned_;
    QPrinter* target_;
    QPainter painter_;

    QString fontName_;
    double fontSize_ = 10.0;
    bool fontBold_ = false;
    bool fontItalic_ = false;
    Orientation orientation_ = Orientation::Portrait;
    int printQuality_ = HighQuality;

    double currentX_ = 0.0;
    double currentY_ = 0.0;
    int pendingBreaks_ = 0;   // page breaks asked for, not yet made
    int pageCount_ = 0;
    bool failed_ = false;     // the document could not be started
};

// The printer every printout of the program uses: the printer dialog sets it
// up, the printouts print on it.
Printer& programPrinter();
// A fresh program printer (tests; an open document is abandoned).
void resetProgramPrinter();

// The installed family printed for a font name (see Printer).
QString printableFontFamily(const QString& name);

}  // namespace platform::print
