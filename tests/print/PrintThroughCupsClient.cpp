// Prints one document through "Drukuj..." of a text document window twice:
// to the CUPS printer named by the first argument, and to the PDF file named
// by the second, so that a script can compare what the two made of it.
// With --preview first, the preview's print button prints it in between,
// which goes to the CUPS printer chosen in "Drukuj..." without a question.
// CUPS_SERVER names the CUPS daemon to use.
#include "FakePrompts.h"
#include "PreviewPrint.h"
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
    const bool preview = argc == 4 && QByteArray(argv[1]) == "--preview";
    if (preview) {
        --argc;
        ++argv;
    }
    if (argc != 3) {
        std::fprintf(stderr, "usage: print_through_cups_client [--preview] PRINTER REFERENCE.pdf\n");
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
    if (preview) {
        FakePrompts prompts; // any question is a fault
        if (!printFromPreview(document) || !prompts.unexpected.isEmpty() || !prompts.standardErrors.isEmpty()) {
            std::fprintf(stderr, "the preview's print did not go straight to the printer: %s\n",
                         qPrintable((prompts.unexpected + prompts.standardErrors).join(u'|')));
            return 1;
        }
    }
    chosen.pdf = QString::fromLocal8Bit(argv[2]);
    document.printing()->mPrint->trigger();
    PrintDialogs::install(nullptr);
    std::printf("printed %s\n", qPrintable(document.fileName()));
    return 0;
}
