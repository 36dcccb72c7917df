#include "ImportFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <pugixml.hpp>

#include <fcntl.h>
#include <unistd.h>

namespace partnerimport {

QStringList orderFileNames(const QString& folder) {
    QDir dir(folder);
    return dir.entryList(
        {QStringLiteral("*.xml")},
        QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden, QDir::Name);
}

void checkFile(const QString& folder, const QString& name) {
    if (name.isEmpty() || name.contains('/') || name.contains('\\') || name.startsWith('.'))
        throw BadFile(QStringLiteral("The name %1 is not a file of the data folder.").arg(name));
    if (!name.endsWith(QLatin1String(".xml"), Qt::CaseInsensitive))
        throw BadFile(QStringLiteral("The file %1 is not an .xml file.").arg(name));
    const QFileInfo info(QDir(folder).filePath(name));
    if (info.isSymLink())
        throw BadFile(QStringLiteral("The file %1 is a link, not a plain file.").arg(name));
    if (!info.isFile()) throw BadFile(QStringLiteral("The name %1 is not a plain file.").arg(name));
    if (info.size() > kMaxFileBytes)
        throw BadFile(QStringLiteral("The file %1 is larger than 10 MB.").arg(name));
}

const Node& Node::child(int position, const char* what) const {
    if (position < 0 || position >= int(children.size()))
        throw BadFile(QStringLiteral("The %1 is missing.").arg(QLatin1String(what)));
    return children[size_t(position)];
}

namespace {

bool kept(const pugi::xml_node& n) {
    switch (n.type()) {
    case pugi::node_element:
    case pugi::node_comment:
    case pugi::node_pi:
    case pugi::node_cdata:
        return true;
    case pugi::node_pcdata:
        return !QString::fromUtf8(n.value()).trimmed().isEmpty();
    default:
        return false;
    }
}

void collectText(const pugi::xml_node& n, QString& out) {
    if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) {
        out += QString::fromUtf8(n.value());
        return;
    }
    for (const pugi::xml_node& c : n.children())
        collectText(c, out);
}

Node toNode(const pugi::xml_node& n) {
    Node node;
    if (n.type() == pugi::node_element) {
        node.name = QString::fromUtf8(n.name());
        QString text;
        collectText(n, text);
        node.text = text.trimmed();
        for (const pugi::xml_node& c : n.children())
            if (kept(c)) node.children.push_back(toNode(c));
    } else {
        node.text = QString::fromUtf8(n.value()).trimmed();
    }
    return node;
}

} // namespace

Node readDocument(const QString& path, const QString& root) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw BadFile(QStringLiteral("The file cannot be read: %1").arg(file.errorString()));
    const QByteArray bytes = file.readAll();
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed =
        doc.load_buffer(bytes.constData(), size_t(bytes.size()),
                        pugi::parse_default | pugi::parse_comments | pugi::parse_pi);
    if (!parsed)
        throw BadFile(QStringLiteral("The file is not valid XML (%1 at byte %2).")
                          .arg(QString::fromUtf8(parsed.description()))
                          .arg(parsed.offset));
    const pugi::xml_node element = doc.document_element();
    if (QString::fromUtf8(element.name()) != root)
        throw BadFile(QStringLiteral("The root element is %1, not %2.")
                          .arg(QString::fromUtf8(element.name()), root));
    return toNode(element);
}

double number(const QString& text, const char* what) {
    static const QRegularExpression pattern(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)$"));
    const QString t = text.trimmed();
    if (!pattern.match(t).hasMatch())
        throw BadFile(QStringLiteral("The %1 \"%2\" is not a number.").arg(QLatin1String(what), t));
    return t.toDouble();
}

short smallInteger(const QString& text, const char* what) {
    static const QRegularExpression pattern(QStringLiteral("^[+-]?\\d+$"));
    const QString t = text.trimmed();
    bool ok = false;
    const int value = t.toInt(&ok);
    if (!pattern.match(t).hasMatch() || !ok || value < -32768 || value > 32767)
        throw BadFile(
            QStringLiteral("The %1 \"%2\" is not a whole number.").arg(QLatin1String(what), t));
    return short(value);
}

QDate isoDate(const QString& text, const char* what) {
    static const QRegularExpression pattern(QStringLiteral("^(\\d{4})\\D(\\d{2})\\D(\\d{2})$"));
    const QString t = text.trimmed();
    const QRegularExpressionMatch m = pattern.match(t);
    const QDate date =
        m.hasMatch() ? QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt())
                     : QDate();
    if (!date.isValid())
        throw BadFile(QStringLiteral("The %1 \"%2\" is not a date.").arg(QLatin1String(what), t));
    return date;
}

void fitText(const QString& text, int size, const char* what) {
    if (text.size() > size)
        throw BadFile(QStringLiteral("The %1 is longer than %2 characters.")
                          .arg(QLatin1String(what))
                          .arg(size));
}

QString monthFolder(const QDate& day) {
    return QStringLiteral("%1-%2").arg(day.year()).arg(day.month());
}

QString freeName(const QString& folder, const QString& name) {
    const QDir dir(folder);
    if (!QFileInfo::exists(dir.filePath(name))) return name;
    const QFileInfo info(name);
    const QString base = info.completeBaseName();
    const QString suffix = info.suffix().isEmpty() ? QString() : "." + info.suffix();
    for (int n = 2;; ++n) {
        const QString candidate = QStringLiteral("%1 (%2)%3").arg(base).arg(n).arg(suffix);
        if (!QFileInfo::exists(dir.filePath(candidate))) return candidate;
    }
}

QString quentaArchiveName(const QString& name, const QDateTime& when) {
    return QFileInfo(name).completeBaseName() + "-" + when.toString(QStringLiteral("yyyyMMdd")) +
           " " + when.toString(QStringLiteral("HHmmss")) + ".xml";
}

namespace {

// Writes the file's bytes to disk.
bool syncFile(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    const bool synced = fd >= 0 && ::fdatasync(fd) == 0;
    if (fd >= 0) ::close(fd);
    return synced;
}

// Copies the file's bytes to target, written under a temporary name and synced to disk by
// commit().
bool copyBytes(const QString& path, const QString& target) {
    QFile in(path);
    QSaveFile out(target);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly)) return false;
    while (!in.atEnd()) {
        const QByteArray block = in.read(1 << 20);
        if (block.isEmpty() && in.error() != QFileDevice::NoError) return false;
        if (out.write(block) != block.size()) return false;
    }
    return out.commit();
}

} // namespace

QString copyInto(const QString& path, const QString& folder, const QString& name) {
    if (!QDir().mkpath(folder))
        throw std::runtime_error(
            QStringLiteral("The folder %1 cannot be created.").arg(folder).toStdString());
    const QString target = QDir(folder).filePath(freeName(folder, name));
    // A second name for the same bytes where the file system allows it: nothing to copy, and
    // it never replaces a file that took the name meanwhile.
    const bool linked =
        ::link(QFile::encodeName(path).constData(), QFile::encodeName(target).constData()) == 0;
    if (linked ? !syncFile(target) : !copyBytes(path, target))
        throw std::runtime_error(
            QStringLiteral("The file cannot be copied to %1.").arg(target).toStdString());
    return target;
}

void syncFolder(const QString& folder) {
    const QString path = QFileInfo(folder).absoluteFilePath();
    for (const QString& dir : {path, QFileInfo(path).path()}) {
        const int fd = ::open(QFile::encodeName(dir).constData(), O_RDONLY | O_DIRECTORY);
        const bool synced = fd >= 0 && ::fsync(fd) == 0;
        if (fd >= 0) ::close(fd);
        if (!synced)
            throw std::runtime_error(
                QStringLiteral("The folder %1 cannot be written to disk.").arg(dir).toStdString());
    }
}

void removeCopied(const QString& path) {
    if (!QFile::remove(path))
        throw std::runtime_error(QStringLiteral("The file %1 cannot be removed after its copy.")
                                     .arg(path)
                                     .toStdString());
}

QString moveInto(const QString& path, const QString& folder, const QString& name) {
    const QString target = copyInto(path, folder, name);
    syncFolder(folder);
    removeCopied(path);
    return target;
}

QString plainNumber(double value) {
    return QString::number(value, 'f', 6).remove(QRegularExpression(QStringLiteral("\\.?0+$")));
}

bool isSafeReference(const QString& reference) {
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_\\-][A-Za-z0-9_.\\-]*$"));
    return pattern.match(reference).hasMatch();
}

} // namespace partnerimport
