// Prints one document through "Drukuj..." of a text document window twice:
// to the CUPS printer named by the first argument, and to the PDF file named
// by the second, so that a script can compare what the two made of it.
// CUPS_SERVER names the CUPS daemon to use.
#include "document/TfMDI.h"
#include "platform/editor/Editor.h"
#include "print/DocumentPrinting.h"
#include "print/PrintDialogs.h"
#include "program/ProgramContext.h"

#include <QApplication>
#include <QPrinter>
#include <QTemporaryDir>

#include <cstdio>

namespace {

class ChosenPrinter : public PrintDialogs {
public:
    QString printer;
    QString pdf;
    bool print(QPrinter &p, QWidget *) override
    {
        if (pdf.isEmpty()) {
            p.setOutputFormat(QPrinter::NativeFormat);
            p.setPrinterName(printer);
        } else {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(pdf);
        }
        return true;
    }
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: print_through_cups_client PRINTER REFERENCE.pdf\n");
        return 2;
    }
    QTemporaryDir home;
    qputenv("KALVERO_HOME", home.path().toUtf8());
    ProgramContext context;
    TfMDI document(context);
    QString text;
    for (int i = 1; i <= 90; ++i)
        text += QStringLiteral("%1. Zażółć gęślą jaźń — wiersz próbny\r\n").arg(i);
    document.cEdit()->setText(text);

    ChosenPrinter chosen;
    PrintDialogs::install(&chosen);
    chosen.printer = QString::fromLocal8Bit(argv[1]);
    document.printing()->mPrint->trigger();
    chosen.pdf = QString::fromLocal8Bit(argv[2]);
    document.printing()->mPrint->trigger();
    PrintDialogs::install(nullptr);
    std::printf("printed %s\n", qPrintable(document.fileName()));
    return 0;
}
