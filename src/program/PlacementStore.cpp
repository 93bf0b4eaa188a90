/*
 * Keeps the whole placement file in memory as a tree of Elements. The constructor parses the file
 * once, and read and write look up or create a window's element under the root. save serializes
 * the entire tree and hands it to writeFileSafely. Because the tree holds every element, attribute
 * and text it read, save puts back whatever other writers left in the file; auto-formatting
 * regenerates the whitespace between elements. Nothing reaches the disk until save, so a write not
 * followed by a save is lost.
 */
#include "program/PlacementStore.h"

#include "platform/fileio/SafeWrite.h"
#include "platform/fileio/SystemErrorText.h"

#include <QFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

using Element = PlacementStore::Element;

namespace {

// Only a document whose single top element has this name is accepted, and a new store starts with
// an empty root of this name.
const QString kRootName = QStringLiteral("Configuration");

// Deeper files are taken as damaged; it also keeps the recursive writer safe.
constexpr std::size_t kMaxDepth = 64;

// Names of the values inside a window's element.
const QString kMinimized = QStringLiteral("Minimized");
const QString kMaximized = QStringLiteral("Maximized");
const QString kNormalLeft = QStringLiteral("NormalLeft");
const QString kNormalTop = QStringLiteral("NormalTop");
const QString kNormalWidth = QStringLiteral("NormalWidth");
const QString kNormalHeight = QStringLiteral("NormalHeight");
const QString kMinimizedLeft = QStringLiteral("MinimizedLeft");
const QString kMinimizedTop = QStringLiteral("MinimizedTop");
const QString kMaximizedLeft = QStringLiteral("MaximizedLeft");
const QString kMaximizedTop = QStringLiteral("MaximizedTop");
const QString kScreenWidth = QStringLiteral("ScreenWidth");
const QString kScreenHeight = QStringLiteral("ScreenHeight");

// The root element of the file, or nothing when the file is not a
// well-formed store. Iterative, so a deeply nested file cannot exhaust the stack.
std::optional<Element> parseDocument(QIODevice *device)
{
    QXmlStreamReader reader(device);
    // Elements still open, innermost last; each is moved into its parent when its end tag arrives.
    std::vector<Element> open;
    std::optional<Element> root;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            // A second top-level element, or a 65th nested level (open already holds 64), rejects
            // the whole file.
            if (root || open.size() >= kMaxDepth)
                return std::nullopt;
            Element element;
            element.name = reader.qualifiedName().toString();
            for (const QXmlStreamAttribute &attribute : reader.attributes())
                element.attributes.emplace_back(attribute.qualifiedName().toString(),
                                                attribute.value().toString());
            open.push_back(std::move(element));
        } else if (reader.isCharacters() && !reader.isWhitespace() && !open.empty()) {
            // Text may arrive in several pieces, for example around an entity or CDATA, so the
            // pieces are appended. Whitespace-only text and text outside any element are dropped.
            open.back().text += reader.text();
        } else if (reader.isEndElement() && !open.empty()) {
            Element finished = std::move(open.back());
            open.pop_back();
            // The first top-level element to close becomes the root, so any later start tag trips
            // the check above.
            if (open.empty())
                root = std::move(finished);
            else
                open.back().children.push_back(std::move(finished));
        }
    }
    // An element left unclosed when the input ends is reported by the reader as an error, so a
    // truncated file fails here.
    if (reader.hasError() || !root || root->name != kRootName)
        return std::nullopt;
    return root;
}

// Recursive. Any tree loaded by parseDocument is at most kMaxDepth deep, and write only adds the
// window and value levels directly below the root.
void writeElement(QXmlStreamWriter &writer, const Element &element)
{
    writer.writeStartElement(element.name);
    for (const auto &[name, value] : element.attributes)
        writer.writeAttribute(name, value);
    if (!element.text.isEmpty())
        writer.writeCharacters(element.text);
    for (const Element &child : element.children)
        writeElement(writer, child);
    writer.writeEndElement();
}

// The first child with the name wins; later duplicates are neither read nor changed.
const Element *findChild(const Element &parent, const QString &name)
{
    for (const Element &child : parent.children) {
        if (child.name == name)
            return &child;
    }
    return nullptr;
}

// Returns the first child with the name, appending an empty one when none exists. The returned
// reference stays valid only until parent.children grows again.
Element &childFor(Element &parent, const QString &name)
{
    for (Element &child : parent.children) {
        if (child.name == name)
            return child;
    }
    parent.children.push_back(Element{name, {}, {}, {}});
    return parent.children.back();
}

// Reads the values of one window's element; any gap makes the whole read fail.
class ValueReader {
public:
    // Holds a reference to the element, so it must not outlive it. m_ok starts true and any failed
    // conversion clears it for good.
    explicit ValueReader(const Element &window) : m_window(window) {}

    bool ok() const { return m_ok; }

    // Example: text " 42 " gives 42. A missing element reads as empty text, fails toInt, clears
    // m_ok and returns 0.
    int integer(const QString &name)
    {
        bool converted = false;
        const int value = text(name).trimmed().toInt(&converted);
        m_ok = m_ok && converted;
        return value;
    }

    // A missing or unrecognised word returns false and clears m_ok.
    bool boolean(const QString &name)
    {
        const std::optional<bool> value = PlacementStore::parseBool(text(name));
        m_ok = m_ok && value.has_value();
        return value.value_or(false);
    }

private:
    QString text(const QString &name) const
    {
        const Element *value = findChild(m_window, name);
        return value ? value->text : QString();
    }

    const Element &m_window;
    bool m_ok = true;
};

// Overwrites the text of the named child, creating the child if absent; its attributes and
// children stay as they were.
void setValue(Element &window, const QString &name, const QString &text)
{
    childFor(window, name).text = text;
}

void setValue(Element &window, const QString &name, int value)
{
    setValue(window, name, QString::number(value));
}

void setValue(Element &window, const QString &name, bool value)
{
    // Written in the upper-case form, which parseBool reads back.
    setValue(window, name, value ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
}

} // namespace

// The root starts as an empty Configuration, so a missing or unopenable file gives an empty store.
// A parse failure keeps that empty root too, and the next save replaces the damaged file.
PlacementStore::PlacementStore(QString path) : m_path(std::move(path))
{
    m_root.name = kRootName;
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    if (std::optional<Element> root = parseDocument(&file))
        m_root = std::move(*root);
}

std::optional<WindowPlacement> PlacementStore::read(const QString &storagePath) const
{
    // The storage path goes through elementName, so a read and a write of the same path meet at
    // the same element.
    const Element *window = findChild(m_root, elementName(storagePath));
    if (!window)
        return std::nullopt;

    ValueReader values(*window);
    WindowPlacement placement;
    const bool minimized = values.boolean(kMinimized);
    const bool maximized = values.boolean(kMaximized);
    // If both flags are true, Minimized wins.
    placement.showState = minimized   ? WindowPlacement::ShowState::Minimized
                          : maximized ? WindowPlacement::ShowState::Maximized
                                      : WindowPlacement::ShowState::Normal;
    // Each value is looked up by name, so the order of these calls does not matter.
    placement.normalGeometry = QRect(values.integer(kNormalLeft), values.integer(kNormalTop),
                                     values.integer(kNormalWidth), values.integer(kNormalHeight));
    placement.minimizedPosition = QPoint(values.integer(kMinimizedLeft), values.integer(kMinimizedTop));
    placement.maximizedPosition = QPoint(values.integer(kMaximizedLeft), values.integer(kMaximizedTop));
    placement.screenResolution = QSize(values.integer(kScreenWidth), values.integer(kScreenHeight));

    // All twelve values are fetched first and checked once, so a single missing or unreadable
    // value is enough to return nothing.
    if (!values.ok())
        return std::nullopt;
    return placement;
}

void PlacementStore::write(const QString &storagePath, const WindowPlacement &placement)
{
    // Values of the element that this program does not know stay where they are.
    Element &window = childFor(m_root, elementName(storagePath));
    // Each value is set by name through childFor, so existing children are updated in place and a
    // new element gets all twelve.
    setValue(window, kMinimized, placement.showState == WindowPlacement::ShowState::Minimized);
    setValue(window, kMaximized, placement.showState == WindowPlacement::ShowState::Maximized);
    setValue(window, kNormalLeft, placement.normalGeometry.left());
    setValue(window, kNormalTop, placement.normalGeometry.top());
    setValue(window, kNormalWidth, placement.normalGeometry.width());
    setValue(window, kNormalHeight, placement.normalGeometry.height());
    setValue(window, kMinimizedLeft, placement.minimizedPosition.x());
    setValue(window, kMinimizedTop, placement.minimizedPosition.y());
    setValue(window, kMaximizedLeft, placement.maximizedPosition.x());
    setValue(window, kMaximizedTop, placement.maximizedPosition.y());
    setValue(window, kScreenWidth, placement.screenResolution.width());
    setValue(window, kScreenHeight, placement.screenResolution.height());
}

bool PlacementStore::save()
{
    // The whole document is built in memory first, so nothing is handed to the file until it is
    // complete.
    QByteArray xml;
    QXmlStreamWriter writer(&xml);
    writer.setAutoFormatting(true);
    writer.writeStartDocument();
    writeElement(writer, m_root);
    writer.writeEndDocument();
    // Every write, the sync and the close are checked: a full disk keeps the old file whole.
    QString reason;
    if (!writeFileSafely(m_path, xml, &reason)) {
        // m_error keeps the reason for the last failure until a later save succeeds.
        m_error = reason;
        return false;
    }
    m_error.clear();
    return true;
}

QString PlacementStore::elementName(const QString &storagePath)
{
    QString name;
    name.reserve(storagePath.size());
    for (const QChar c : storagePath) {
        // The output so far is empty only before the first character, since every input character
        // adds exactly one. So digits, marks, '-' and '.' are allowed anywhere but first.
        const bool first = name.isEmpty();
        const bool allowed = c.isLetter() || c == u'_'
                             || (!first && (c.isDigit() || c.isMark() || c == u'-' || c == u'.'));
        name += allowed ? c : QChar(u'_');
    }
    // Example: "fMain\" gives "fMain_", "2nd" gives "_nd", and an empty path gives "_". Paths that
    // differ only in replaced characters, such as "a/b" and "a:b", share one element.
    return name.isEmpty() ? QStringLiteral("_") : name;
}

std::optional<bool> PlacementStore::parseBool(const QString &text)
{
    // Trimmed and upper-cased first: " yes " is true, "n" is false, and "1" or an empty text is no
    // answer.
    const QString word = text.trimmed().toUpper();
    if (word == u"TRUE" || word == u"YES" || word == u"Y")
        return true;
    if (word == u"FALSE" || word == u"NO" || word == u"N")
        return false;
    return std::nullopt;
}
