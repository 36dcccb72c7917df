#pragma once
// The report library after a method of class Report stored its context, with the program folder
// (report lists, exports) in the test's temporary folder and the library's state cleared.
#include "ReportLibFixture.h"

#include "platform/erp/Session.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ScriptedResponder.h"
#include "report/ReportSettings.h"
#include "report/ReportState.h"
#include "report/modGeneral_quote.h"

#include <QDir>
#include <QFile>

namespace bvtest {

class FrontEndTest : public ReportLibTest {
protected:
    void SetUp() override {
        ReportLibTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        m_oldProgram = qgetenv("BRAVANTO_PROGRAM_DIR");
        programDir = tempRoot() + "/program";
        QDir().mkpath(programDir + "/Reports");
        qputenv("BRAVANTO_PROGRAM_DIR", programDir.toUtf8());
        bvreport::g_strSection = bvreport::sectionOf("SAMINC  ");
        resetState();
    }
    void TearDown() override {
        resetState();
        qputenv("BRAVANTO_PROGRAM_DIR", m_oldProgram);
        ReportLibTest::TearDown();
    }
    static void resetState() {
        using namespace bvreport;
        g_bolExported = false;
        g_strExportFile.clear();
        g_lngQuoteID = 0;
        g_intWhichReport = eRptQuote;
    }
    // The company's Defaults row with these columns, loaded as the library loads it.
    void addDefaults(const QVariantMap& columns) {
        QVariantMap all{{"Company", "SAMINC"}};
        all.insert(columns);
        addRow("Defaults", all);
        bvreport::modGeneral::Get_Defaults();
    }
    // Writes a file (a report definition) into the program's report folder; its path.
    QString writeReport(const QString& name, const QByteArray& text) {
        const QString path = programDir + "/Reports/" + name;
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        return path;
    }
    QString programDir;

private:
    QByteArray m_oldProgram;
};

} // namespace bvtest
