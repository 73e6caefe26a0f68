// Feeds arbitrary bytes to the RTF reader, and checks that whatever it read survives being written and
// read again.

#include "base/Rtf.h"

#include <QGuiApplication>
#include <QTextDocument>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static int argc = 1;
    static char name[] = "fuzz_rtf";
    static char* argv[] = {name, nullptr};
    static const QGuiApplication application(argc, argv);

    const QString rtf = QStringLiteral("{\\rtf1") +
                        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QTextDocument read;
    RtfToDocument(rtf, read);
    if (read.characterCount() > rtf.size() + 1) {
        std::abort();
    }
    QTextDocument again;
    RtfToDocument(DocumentToRtf(read), again);
    if (again.toRawText() != read.toRawText()) {
        std::abort();
    }
    return 0;
}
