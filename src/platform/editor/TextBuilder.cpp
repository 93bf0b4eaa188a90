#include "platform/editor/TextBuilder.h"

#include <Qsci/qsciscintillabase.h>

#include <cstddef>
#include <mutex>
#include <new>

// The control's loader, declared as the library lays it out (under the
// same name, in no namespace, so that it is the same type): the library
// does not install the header that declares it.
class ILoader {
public:
    virtual int Release() = 0;
    virtual int AddData(const char *data, std::ptrdiff_t length) = 0;
    virtual void *ConvertToDocument() = 0;

protected:
    ~ILoader() = default;
};

namespace {

using Sci = QsciScintillaBase;

// A control never shown, kept to make loaders with. Making one touches no
// view, so any thread may ask; one at a time.
QsciScintillaBase *g_maker = nullptr;
std::mutex g_makerMutex;

// Past this the control counts lines with 64-bit positions.
constexpr qsizetype kLargeTextBytes = qsizetype(1) << 30;

} // namespace

void TextBuilder::prepare()
{
    std::lock_guard lock(g_makerMutex);
    if (!g_maker)
        g_maker = new QsciScintillaBase;
}

TextBuilder::TextBuilder(qsizetype reserveBytes, bool styled)
    : m_styled(styled)
{
    long options = styled ? 0 : Sci::SC_DOCUMENTOPTION_STYLES_NONE;
    if (reserveBytes >= kLargeTextBytes)
        options |= Sci::SC_DOCUMENTOPTION_TEXT_LARGE;
    std::lock_guard lock(g_makerMutex);
    Q_ASSERT(g_maker);
    if (!g_maker)
        return;
    try {
        // The room for the whole text is made here, on this thread.
        m_loader = reinterpret_cast<ILoader *>(g_maker->SendScintilla(
            Sci::SCI_CREATELOADER, static_cast<unsigned long>(reserveBytes + 1), options));
    } catch (const std::bad_alloc &) {
        m_loader = nullptr;
    }
    if (g_maker->SendScintilla(Sci::SCI_GETSTATUS) != Sci::SC_STATUS_OK) {
        g_maker->SendScintilla(Sci::SCI_SETSTATUS, long(Sci::SC_STATUS_OK));
        if (m_loader)
            m_loader->Release();
        m_loader = nullptr;
    }
}

TextBuilder::~TextBuilder()
{
    if (m_loader)
        m_loader->Release();
}

bool TextBuilder::append(const char *data, qsizetype length)
{
    if (length <= 0)
        return ok();
    QByteArray pieces;
    QList<qsizetype> breaks;
    if (!m_breaker.split(QByteArrayView(data, length), &pieces, &breaks))
        return add(data, length);
    for (const qsizetype at : breaks)
        m_softBreaks.append(m_length + at);
    return add(pieces.constData(), pieces.size());
}

bool TextBuilder::add(const char *data, qsizetype length)
{
    if (!ok())
        return false;
    int status = Sci::SC_STATUS_OK;
    try {
        status = m_loader->AddData(data, length);
    } catch (const std::bad_alloc &) {
        status = Sci::SC_STATUS_BADALLOC;
    }
    if (status != Sci::SC_STATUS_OK) {
        m_ok = false;
        return false;
    }
    m_length += length;
    return true;
}

void *TextBuilder::takeDocument()
{
    if (!ok())
        return nullptr;
    void *document = m_loader->ConvertToDocument();
    m_loader = nullptr;
    return document;
}
