#include "Definition.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageSize>
#include <pugixml.hpp>

namespace reporting {

namespace {

class Reader {
public:
    Reader(const QByteArray& xml, QString baseFolder)
        : m_xml(xml), m_baseFolder(std::move(baseFolder)) {}

    Definition read();

private:
    [[noreturn]] void fail(const pugi::xml_node& node, const QString& what) const;
    int lineOf(ptrdiff_t offset) const { return int(m_xml.left(offset).count('\n')) + 1; }
    QString text(const pugi::xml_node& node, const char* name) const {
        return QString::fromUtf8(node.attribute(name).as_string());
    }
    double number(const pugi::xml_node& node, const char* name, double fallback) const;
    QFont font(const pugi::xml_node& node, const QFont& base) const;
    void readPage(const pugi::xml_node& node, Definition& def) const;
    // Fields of a row band grow with their text unless they say otherwise.
    Band readBand(const pugi::xml_node& node, bool rowBand = false) const;
    Item readItem(const pugi::xml_node& node, bool rowBand) const;
    void readCondition(const pugi::xml_node& node, QString& field, QString& value,
                       bool& hides) const;
    void readGroup(const pugi::xml_node& node, Definition& def) const;

    const QByteArray& m_xml;
    QString m_baseFolder;
    QFont m_font;
};

void Reader::fail(const pugi::xml_node& node, const QString& what) const {
    throw Error(QStringLiteral("Report definition, line %1 <%2>: %3")
                    .arg(lineOf(node.offset_debug()))
                    .arg(QString::fromUtf8(node.name()), what));
}

double Reader::number(const pugi::xml_node& node, const char* name, double fallback) const {
    const pugi::xml_attribute a = node.attribute(name);
    if (!a) return fallback;
    bool ok = false;
    const double v = QString::fromUtf8(a.as_string()).trimmed().toDouble(&ok);
    if (!ok || v < 0 || v > 100000)
        fail(node, QStringLiteral("%1=\"%2\" is not a length").arg(name, a.as_string()));
    return v;
}

QFont Reader::font(const pugi::xml_node& node, const QFont& base) const {
    QFont f = base;
    if (node.attribute("family")) f.setFamily(text(node, "family"));
    if (node.attribute("size")) {
        const double size = number(node, "size", 0);
        if (size < 1) fail(node, QStringLiteral("a font size below 1 point"));
        f.setPointSizeF(size);
    }
    if (node.attribute("bold")) f.setBold(node.attribute("bold").as_bool());
    if (node.attribute("italic")) f.setItalic(node.attribute("italic").as_bool());
    return f;
}

void Reader::readPage(const pugi::xml_node& node, Definition& def) const {
    const QString size = text(node, "size");
    if (!size.isEmpty()) {
        static const QHash<QString, QPageSize::PageSizeId> sizes{
            {"letter", QPageSize::Letter}, {"legal", QPageSize::Legal}, {"a4", QPageSize::A4}};
        const auto it = sizes.find(size.toLower());
        if (it == sizes.end()) fail(node, QStringLiteral("unknown page size \"%1\"").arg(size));
        def.pageSize = QPageSize(*it).size(QPageSize::Point);
    }
    def.pageSize = {number(node, "width", def.pageSize.width()),
                    number(node, "height", def.pageSize.height())};
    const QString orientation = text(node, "orientation");
    if (orientation == QLatin1String("landscape"))
        def.pageSize.transpose();
    else if (!orientation.isEmpty() && orientation != QLatin1String("portrait"))
        fail(node, QStringLiteral("unknown orientation \"%1\"").arg(orientation));
    const double m = number(node, "margin", 36);
    def.margins = {number(node, "left", m), number(node, "top", m), number(node, "right", m),
                   number(node, "bottom", m)};
    const QSizeF body = def.bodySize();
    if (body.width() < 36 || body.height() < 36)
        fail(node, QStringLiteral("the margins leave no room on the page"));
}

void Reader::readCondition(const pugi::xml_node& node, QString& field, QString& value,
                           bool& hides) const {
    field = text(node, "showField");
    hides = bool(node.attribute("hideValue"));
    value = text(node, hides ? "hideValue" : "showValue");
    if (field.isEmpty() && (node.attribute("showValue") || hides))
        fail(node, QStringLiteral("showValue without showField"));
}

Item Reader::readItem(const pugi::xml_node& node, bool rowBand) const {
    static const QHash<QString, Item::Kind> kinds{{"text", Item::Kind::Text},
                                                  {"field", Item::Kind::Field},
                                                  {"sum", Item::Kind::Sum},
                                                  {"count", Item::Kind::Count},
                                                  {"pageNumber", Item::Kind::PageNumber},
                                                  {"printDate", Item::Kind::PrintDate},
                                                  {"line", Item::Kind::Line},
                                                  {"box", Item::Kind::Box},
                                                  {"image", Item::Kind::Image},
                                                  {"chart", Item::Kind::Chart}};
    const auto kind = kinds.find(QString::fromUtf8(node.name()));
    if (kind == kinds.end()) fail(node, QStringLiteral("unknown item"));
    Item item;
    item.kind = *kind;
    if (item.kind == Item::Kind::Line) {
        const QPointF a(number(node, "x1", 0), number(node, "y1", 0));
        const QPointF b(number(node, "x2", 0), number(node, "y2", 0));
        item.rect =
            QRectF(a, b); // may be "negative": the line runs from its top left to bottom right
    } else {
        item.rect = QRectF(number(node, "x", 0), number(node, "y", 0), number(node, "width", 100),
                           number(node, "height", 12));
    }
    item.text = QString::fromUtf8(node.child_value());
    item.field = text(node, "field");
    if (item.kind == Item::Kind::Field) item.field = text(node, "name");
    const bool needsField = item.kind == Item::Kind::Field || item.kind == Item::Kind::Sum ||
                            item.kind == Item::Kind::Chart;
    if (needsField && item.field.isEmpty()) fail(node, QStringLiteral("no column named"));
    item.format = text(node, "format");
    const QString align = text(node, "align");
    if (align == QLatin1String("right"))
        item.align = Qt::AlignRight;
    else if (align == QLatin1String("center"))
        item.align = Qt::AlignHCenter;
    else if (!align.isEmpty() && align != QLatin1String("left"))
        fail(node, QStringLiteral("unknown alignment \"%1\"").arg(align));
    item.font = font(node, m_font);
    item.grow = node.attribute("grow").as_bool(rowBand && item.kind == Item::Kind::Field);
    item.penWidth = number(node, "penWidth", 0.5);
    if (item.kind == Item::Kind::Image) {
        const QString file = QDir(m_baseFolder).filePath(text(node, "file"));
        if (!item.image.load(file))
            fail(node, QStringLiteral("the image \"%1\" cannot be read").arg(text(node, "file")));
    }
    readCondition(node, item.showField, item.showValue, item.hides);
    item.optional = node.attribute("optional").as_bool();
    return item;
}

Band Reader::readBand(const pugi::xml_node& node, bool rowBand) const {
    Band band;
    band.present = true;
    if (!node.attribute("height")) fail(node, QStringLiteral("no height"));
    band.height = number(node, "height", 0);
    readCondition(node, band.showField, band.showValue, band.hides);
    band.optional = node.attribute("optional").as_bool();
    for (const pugi::xml_node& child : node.children()) {
        if (child.type() != pugi::node_element) continue;
        band.items.append(readItem(child, rowBand));
    }
    return band;
}

void Reader::readGroup(const pugi::xml_node& node, Definition& def) const {
    // Reports group by a few columns; a deeper nesting is a broken or hostile file.
    constexpr int kMostGroups = 16;
    if (def.groups.size() == kMostGroups)
        fail(node, QStringLiteral("groups nested deeper than %1").arg(kMostGroups));
    Group group;
    group.by = text(node, "by");
    if (group.by.isEmpty()) fail(node, QStringLiteral("no column to group by"));
    const QString order = text(node, "order");
    if (!order.isEmpty() && order != QLatin1String("original") &&
        order != QLatin1String("ascending"))
        fail(node, QStringLiteral("an order other than original or ascending"));
    group.ascending = order == QLatin1String("ascending");
    const int index = int(def.groups.size());
    def.groups.append(group);
    for (const pugi::xml_node& child : node.children()) {
        if (child.type() != pugi::node_element) continue;
        const QString name = QString::fromUtf8(child.name());
        if (name == QLatin1String("header"))
            def.groups[index].header = readBand(child);
        else if (name == QLatin1String("footer"))
            def.groups[index].footer = readBand(child);
        else if (name == QLatin1String("group")) {
            if (def.groups.size() != index + 1) fail(child, QStringLiteral("a second inner group"));
            readGroup(child, def);
        } else
            fail(child, QStringLiteral("not part of a group"));
    }
}

Definition Reader::read() {
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(m_xml.constData(), size_t(m_xml.size()));
    if (!parsed)
        throw Error(QStringLiteral("Report definition, line %1: %2")
                        .arg(lineOf(parsed.offset))
                        .arg(QString::fromUtf8(parsed.description())));
    const pugi::xml_node root = doc.document_element();
    if (QLatin1String(root.name()) != QLatin1String("report"))
        fail(root, QStringLiteral("not a report definition"));
    Definition def;
    def.title = text(root, "title");
    m_font = QFont(QStringLiteral("DejaVu Sans"));
    m_font.setPointSizeF(9);
    if (const pugi::xml_node f = root.child("font")) m_font = font(f, m_font);
    const QHash<QString, Band*> bands{{"reportHeader", &def.reportHeader},
                                      {"pageHeader", &def.pageHeader},
                                      {"pageFooter", &def.pageFooter},
                                      {"reportFooter", &def.reportFooter}};
    for (const pugi::xml_node& child : root.children()) {
        if (child.type() != pugi::node_element) continue;
        const QString name = QString::fromUtf8(child.name());
        if (name == QLatin1String("page"))
            readPage(child, def);
        else if (name == QLatin1String("font"))
            continue;
        else if (name == QLatin1String("query"))
            def.query = QString::fromUtf8(child.child_value()).trimmed();
        else if (name == QLatin1String("detail"))
            def.details.append(readBand(child, true));
        else if (name == QLatin1String("group")) {
            if (!def.groups.isEmpty()) fail(child, QStringLiteral("a second outer group"));
            readGroup(child, def);
        } else if (Band* band = bands.value(name)) {
            if (band->present) fail(child, QStringLiteral("given twice"));
            *band = readBand(child);
        } else
            fail(child, QStringLiteral("unknown band"));
    }
    return def;
}

void addField(QStringList& fields, const QString& name) {
    if (!name.isEmpty() && !fields.contains(name, Qt::CaseInsensitive)) fields.append(name);
}

void addBandFields(QStringList& fields, const Band& band) {
    if (band.optional) return;
    addField(fields, band.showField);
    for (const Item& item : band.items) {
        if (item.optional) continue;
        addField(fields, item.field);
        addField(fields, item.showField);
    }
}

} // namespace

QStringList Definition::boundFields() const {
    QStringList fields;
    for (const Band* band : {&reportHeader, &pageHeader})
        addBandFields(fields, *band);
    for (const Group& group : groups) {
        addField(fields, group.by);
        addBandFields(fields, group.header);
        addBandFields(fields, group.footer);
    }
    for (const Band& band : details)
        addBandFields(fields, band);
    for (const Band* band : {&pageFooter, &reportFooter})
        addBandFields(fields, *band);
    return fields;
}

QStringList Definition::namesUsed() const {
    QStringList names;
    const auto add = [&](const QString& name) {
        if (!name.isEmpty() && !names.contains(name)) names.append(name);
    };
    const auto addBand = [&](const Band& band) {
        add(band.showField);
        for (const Item& item : band.items) {
            add(item.field);
            add(item.showField);
        }
    };
    for (const Band* band : {&reportHeader, &pageHeader, &pageFooter, &reportFooter})
        addBand(*band);
    for (const Group& group : groups) {
        add(group.by);
        addBand(group.header);
        addBand(group.footer);
    }
    for (const Band& band : details)
        addBand(band);
    return names;
}

Definition parseDefinition(const QByteArray& xml, const QString& baseFolder) {
    return Reader(xml, baseFolder).read();
}

Definition loadDefinition(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        throw Error(
            QStringLiteral("The report \"%1\" cannot be read: %2").arg(file, f.errorString()));
    return parseDefinition(f.readAll(), QFileInfo(file).absolutePath());
}

} // namespace reporting
