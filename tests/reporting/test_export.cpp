/*
 * Lays out a small quote list, exports it in every format and reads each result back with a tool
 * other than the exporter: pdftotext and pdffonts, Python's zip, XML and HTML parsers, or Qt's XML
 * reader. The fixture prepares one Document per test, and its exported method writes that into a
 * temporary folder and returns the path. That method also checks the folder's contents, so a test
 * that exports twice through it has to remove the first file in between. The hostile-data test
 * builds its own document and skips that check.
 */
#include "ReportFixture.h"
#include "platform/reporting/Export.h"

#include <QFile>
#include <QXmlStreamReader>
#include <sys/stat.h>

using namespace reporting;
using namespace reporting_test;
using adodb::DataType;

namespace {

// A failed open is recorded without ending the test; the caller then works on an empty array.
QByteArray readAll(const QString& file) {
    QFile f(file);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
    return f.readAll();
}

// What a Python script writes, given the input and the arguments.
QByteArray python(const char* script, const QByteArray& input, const QStringList& arguments = {}) {
    QProcess p;
    // With -c, Python puts the arguments that follow the script into sys.argv from index 1 on.
    p.start("/usr/bin/python3", QStringList{"-c", script} + arguments);
    p.write(input);
    // Scripts that read standard input to its end would wait until the timeout if the channel
    // stayed open.
    p.closeWriteChannel();
    EXPECT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return p.readAllStandardOutput();
}

// One member of a zip package, read by Python's own zip reader.
QByteArray zipEntry(const QString& file, const QString& entry) {
    // The entry goes out through sys.stdout.buffer as raw bytes, so no text encoding can alter it.
    // A missing entry raises in Python, and the exit code check in python() then reports the
    // traceback.
    return python("import sys, zipfile; "
                  "sys.stdout.buffer.write(zipfile.ZipFile(sys.argv[1]).read(sys.argv[2]))",
                  {}, {file, entry});
}

// GoogleTest builds a new fixture object for each test, so every test starts with an empty folder
// that QTemporaryDir deletes afterwards.
class ReportExport : public ::testing::Test {
protected:
    void SetUp() override {
        const Definition def = definitionOf(R"(
<report title="Quote list">
  <pageHeader height="16"><text bold="true">Quotes &amp; totals</text></pageHeader>
  <detail height="14">
    <field name="Number"/><field x="100" name="Customer"/>
    <field x="250" name="Quoted" format="yyyy-mm-dd"/><field x="350" name="Amount" format="#,##0.00"/>
  </detail>
  <reportFooter height="14"><text>Total</text><sum x="350" field="Amount" format="#,##0.00"/></reportFooter>
</report>)");
        adodb::Recordset rows = rowsOf({{"Number", DataType::Text},
                                        {"Customer", DataType::Text},
                                        {"Quoted", DataType::Date},
                                        {"Amount", DataType::Double}},
                                       {{"Q-1", "Zürich Tools", QDate(2026, 1, 31), 1234.5},
                                        {"Q-2", "Acme <East>", QDate(2026, 2, 1), 10.0}});
        // The definition and the record set end with SetUp while doc is exported later, so doc
        // must not depend on either. The two amounts, 1234.5 and 10, give the total 1,244.50 that
        // the tests look for.
        doc = layout(def, rows);
    }
    QString exported(ExportFormat format) {
        const QString file = dir.filePath("Quote list" + extensionOf(format));
        exportDocument(doc, format, file);
        // Hidden files are listed too, so a leftover temporary file whose name starts with a dot
        // is also caught.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList(QFileInfo(file).fileName()))
            << "only the finished file is left";
        return file;
    }
    Document doc;
    QTemporaryDir dir;
};

} // namespace

TEST_F(ReportExport, PdfKeepsTheTextAndEmbedsItsFonts) {
    const QString file = exported(ExportFormat::Pdf);
    // The -layout option pads the columns with spaces; simplified reduces each run to one, so a
    // whole row can be matched as a sentence.
    const QString text = pdfText(file).simplified();
    EXPECT_TRUE(text.contains("Quotes & totals Q-1 Zürich Tools 2026-01-31 1,234.50"))
        << text.toStdString();
    EXPECT_TRUE(text.contains("Total 1,244.50"));
    QProcess fonts;
    fonts.start("pdffonts", {file});
    ASSERT_TRUE(fonts.waitForFinished(30000));
    const QStringList rows =
        QString::fromUtf8(fonts.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    // pdffonts prints two heading lines first, so more than two lines means that at least one font
    // is listed.
    ASSERT_GT(rows.size(), 2);
    // The emb column is counted from the end because a font type such as "CID TrueType" contains a
    // space. After emb come sub, uni and the two numbers of the object ID, which puts emb fifth
    // from last.
    for (const QString& row : rows.mid(2)) // name type encoding emb sub uni ...
        EXPECT_EQ(
            row.split(' ', Qt::SkipEmptyParts).value(row.split(' ', Qt::SkipEmptyParts).size() - 5),
            "yes")
            << row.toStdString();
}

TEST_F(ReportExport, HtmlIsOneFileWithEscapedText) {
    const QString html = QString::fromUtf8(readAll(exported(ExportFormat::Html)));
    EXPECT_TRUE(html.startsWith("<!DOCTYPE html>"));
    EXPECT_TRUE(html.contains("<title>Quote list</title>"));
    // The bracket before the text and the closing tag after it show that the escaped value is the
    // whole content of its element.
    EXPECT_TRUE(html.contains(">Acme &lt;East&gt;</div>"));
    EXPECT_TRUE(html.contains(">Zürich Tools</div>"));
    EXPECT_TRUE(html.contains(">1,244.50</div>"));
}

TEST_F(ReportExport, SpreadsheetHoldsNumbersAndDatesAsValues) {
    const QString file = exported(ExportFormat::Xlsx);
    const QString sheet = QString::fromUtf8(zipEntry(file, "xl/worksheets/sheet1.xml"));
    const QString strings = QString::fromUtf8(zipEntry(file, "xl/sharedStrings.xml"));
    // Dates are stored as day numbers, and 46053 is 2026-01-31. The page header takes row 1, so
    // the first quote is in row 2, with its date in the third column, C.
    EXPECT_TRUE(sheet.contains("<c r=\"C2\" s=\"2\"><v>46053</v></c>"))
        << sheet.toStdString(); // 2026-01-31
    EXPECT_TRUE(sheet.contains("<c r=\"D2\"><v>1234.5</v></c>"));
    // The header and two quotes fill rows 1 to 3, so the footer is row 4; its sum has the same x
    // of 350 as the Amount field and lands in column D.
    EXPECT_TRUE(sheet.contains("<c r=\"D4\"><v>1244.5</v></c>")); // the sum, under its column
    EXPECT_TRUE(strings.contains("Zürich Tools"));
    EXPECT_TRUE(strings.contains("Acme &lt;East&gt;"));
}

TEST_F(ReportExport, WordPackageHoldsTheParagraphs) {
    const QString file = exported(ExportFormat::Docx);
    EXPECT_TRUE(
        zipEntry(file, "[Content_Types].xml").contains("wordprocessingml.document.main+xml"));
    const QString body = QString::fromUtf8(zipEntry(file, "word/document.xml"));
    // name() gives the local name without its prefix, so w:t elements match "t". Comparing the
    // complete list below also catches texts that are lost, repeated or out of order.
    QXmlStreamReader xml(body);
    QStringList texts;
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("t"))
            texts.append(xml.readElementText());
    // The loop also ends at a parse error, so without this check a broken document could pass for
    // a short one.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(texts,
              QStringList({"Quotes & totals", "Q-1", "Zürich Tools", "2026-01-31", "1,234.50",
                           "Q-2", "Acme <East>", "2026-02-01", "10.00", "Total", "1,244.50"}));
}

TEST_F(ReportExport, RtfTextAndXml) {
    const QString rtf = QString::fromLatin1(readAll(exported(ExportFormat::Rtf)));
    EXPECT_TRUE(rtf.startsWith("{\\rtf1"));
    EXPECT_TRUE(rtf.endsWith("}\n"));
    EXPECT_TRUE(rtf.contains("{\\b Quotes & totals}"));
    // RTF writes ü as its decimal code, 252, followed by the character that readers without
    // Unicode show instead.
    EXPECT_TRUE(rtf.contains("Z\\u252?rich Tools"));
    // exported expects its own file to be the only one in the folder, so this one has to go before
    // the next format is written.
    QFile::remove(dir.filePath("Quote list.rtf"));

    const QStringList text =
        QString::fromUtf8(readAll(exported(ExportFormat::Text))).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(text.size(), 4);
    // Horizontal positions become character columns at about six points each: x 100 starts 16
    // characters after the first field, x 250 starts 41 after it and x 350 starts 58 after it.
    EXPECT_EQ(text[1], "      Q-1             Zürich Tools             2026-01-31       1,234.50");
    EXPECT_EQ(text[3], "      Total                                                     1,244.50");
    QFile::remove(dir.filePath("Quote list.txt"));

    QXmlStreamReader xml(readAll(exported(ExportFormat::Xml)));
    QStringList fields;
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement &&
            xml.name() == QLatin1String("Field")) {
            // The name is read first because readElementText moves the reader on to the end tag,
            // where the attributes are gone.
            const QString name = xml.attributes().value("name").toString();
            fields.append(name + "=" + xml.readElementText());
        }
    EXPECT_FALSE(xml.hasError());
    EXPECT_EQ(fields.mid(0, 4), QStringList({"Number=Q-1", "Customer=Zürich Tools",
                                             "Quoted=2026-01-31", "Amount=1,234.50"}));
    // A sum is written as a Field under the name of the column it adds up.
    EXPECT_EQ(fields.last(), "Amount=1,244.50");
}

TEST_F(ReportExport, ReplacesAnOldFileAndFailsOnAMissingFolder) {
    const QString file = dir.filePath("r.txt");
    QFile old(file);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old contents that are longer than nothing");
    // Closing flushes the old contents to disk, so the export really meets an existing file.
    old.close();
    exportDocument(doc, ExportFormat::Text, file);
    EXPECT_TRUE(readAll(file).contains("Zürich"));
    // The folder "none" does not exist, and the export has to throw instead of creating it.
    EXPECT_THROW(exportDocument(doc, ExportFormat::Pdf, dir.filePath("none/r.pdf")), Error);
}

namespace {

// Python's strict XML parser: "" when the text is well-formed XML, else why not.
QString xmlProblem(const QByteArray& xml) {
    // The script catches the parser's exception itself, so bad XML comes back as a reason to
    // compare and not as a failed exit code.
    return QString::fromUtf8(python("import sys, xml.dom.minidom\n"
                                    "try:\n"
                                    "    xml.dom.minidom.parseString(sys.stdin.buffer.read())\n"
                                    "except Exception as e:\n"
                                    "    print(e)\n",
                                    xml))
        .trimmed();
}

// The tags and attributes of an HTML file as a browser's tokenizer sees them, one per line.
QString htmlTags(const QByteArray& html) {
    // Only names are printed, not attribute values: a div with a class and a style gives "div
    // class style". Hostile text that stays inside a value therefore does not show up here.
    return QString::fromUtf8(python("import sys, html.parser\n"
                                    "class P(html.parser.HTMLParser):\n"
                                    "    def handle_starttag(self, tag, attrs):\n"
                                    "        print(tag, *[k for k, v in attrs])\n"
                                    "P().feed(sys.stdin.read())\n",
                                    html));
}

} // namespace

// Hostile values in the data and the definition: the markup exports stay well-formed and the
// font family stays inside its style attribute.
TEST(ReportExportHostile, MarkupStaysWellFormedWhateverTheDataHolds) {
    // XML 1.0 allows the tab but not the bell, the form feed, U+FFFE or a surrogate without its
    // partner. The characters between U+D800 and U+DFFF keep the two from forming a valid pair.
    const QString hostile = QString("bell\a tab\t form\f ") + QChar(0xD800) + " lone " +
                            QChar(0xFFFE) + QChar(0xDFFF) + " end";
    // Once the entities are decoded, the family holds a single quote, a double quote and a closing
    // bracket, which could end the CSS string, the style attribute and the tag in turn. The chart
    // uses the hostile text as well, so it reaches the exporters by two routes.
    const Definition def = definitionOf(R"(
<report title="Hostile">
  <font family="x'; background:url(evil)&quot; onmouseover=&quot;alert(1)&quot;&gt;&lt;script&gt;"/>
  <detail height="14"><field name="Text"/><chart x="200" field="Text"/></detail>
</report>)");
    adodb::Recordset rows = rowsOf({{"Text", DataType::Text}}, {{hostile}});
    const Document doc = layout(def, rows);
    QTemporaryDir dir;
    const auto exported = [&](ExportFormat format) {
        const QString file = dir.filePath("hostile" + extensionOf(format));
        exportDocument(doc, format, file);
        return file;
    };
    EXPECT_EQ(xmlProblem(readAll(exported(ExportFormat::Xml))), "");
    EXPECT_EQ(xmlProblem(zipEntry(exported(ExportFormat::Docx), "word/document.xml")), "");
    EXPECT_EQ(xmlProblem(zipEntry(exported(ExportFormat::Xlsx), "xl/sharedStrings.xml")), "");
    const QString tags = htmlTags(readAll(exported(ExportFormat::Html)));
    EXPECT_FALSE(tags.contains("script")) << tags.toStdString();
    EXPECT_FALSE(tags.contains("onmouseover")) << tags.toStdString();
    // The newline right after style shows that such a div carries no further attribute.
    EXPECT_TRUE(tags.contains("div class style\n")) << tags.toStdString();
}

// An export is a new file of the user's: its mode is what the umask leaves.
TEST_F(ReportExport, FilesTakeTheModeTheUmaskGives) {
    for (const mode_t mask : {mode_t(022), mode_t(077), mode_t(002)}) {
        // The umask belongs to the whole process, so it is put back right after the export, before
        // any check can end the test early.
        const mode_t old = ::umask(mask);
        const QString file = exported(ExportFormat::Text);
        ::umask(old);
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &st), 0);
        // A mask of 022 gives 0644, 077 gives 0600 and 002 gives 0664.
        EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask) << std::oct << mask;
        // With the file gone, the next mask applies to a newly created file and not to the
        // replacement of an old one.
        QFile::remove(file);
    }
}
