// Password scrambling: known answers worked out from the algorithm, round trips, failures in the
// library's box, the installation's key word, and the library class.
#include "tests/common/TestEnvironment.h"
#include "cryption/ErrorMessenger.h"
#include "cryption/Register.h"
#include "cryption/modCryption.h"
#include "platform/runtime/Ansi.h"
#include "platform/settings/KeyStore.h"

#include <QLocale>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {
struct Box {
    QString prompt, title;
};

class CryptionTest : public bvtest::TempEnvTest {
protected:
    void SetUp() override {
        TempEnvTest::SetUp();
        m_previous =
            cryption::setMessageBoxHook([this](const QString& prompt, const QString& title) {
                boxes.push_back({prompt, title});
            });
    }
    void TearDown() override {
        cryption::setMessageBoxHook(m_previous);
        TempEnvTest::TearDown();
    }
    // The procedure line of the only box shown.
    QString onlyBoxProcedure() const {
        if (boxes.size() != 1) return QString("%1 boxes").arg(boxes.size());
        const QString& p = boxes.front().prompt;
        const qsizetype at = p.indexOf("In Procedure: ");
        return p.mid(at, p.indexOf('\r', at) - at);
    }
    std::vector<Box> boxes;

private:
    cryption::MessageBoxHook m_previous;
};

struct Vector {
    QString clear;
    const char* scrambled;
    QString back; // clear text after a round trip
};

const Vector kVectors[] = {
    {"", "352E303720", ""},
    {"a", "352E34362033303120", "a"},
    {"Secret1", "352E343620393720333131203330312036313120352E33303120393920363920", "Secret1"},
    {"  pa ss  ",
     "353720303720352E34362032313120352E32313120352E383620352E3730312030313120352E343620352E303720",
     "pa ss"},
    {QString(QChar(0)), "352E343620352E343520", QString(QChar(0))},
    {QString(QChar(0xFF)), "352E34362032383120", QString(QChar(0xFF))},
    {"~", "352E343620352E37313120", "~"},
    {QString::fromUtf8("é€"), "303720352E3231312031373120", QString::fromUtf8("é€")},
    {"abcdefgh", "303720352E3030312036303120363031203330312039303120352E33303120352E37392033303120",
     "abcdefgh"},
};
} // namespace

TEST_F(CryptionTest, KnownAnswersOfTheAlgorithm) {
    for (const Vector& v : kVectors) {
        EXPECT_EQ(modCryption::EncryptPWD(v.clear), v.scrambled) << v.clear.toStdString();
        EXPECT_EQ(modCryption::DecryptPWD(v.scrambled), v.back) << v.scrambled;
        EXPECT_EQ(modCryption::DecryptPWD(QString(v.scrambled).toLower()), v.back) << v.scrambled;
    }
    EXPECT_TRUE(boxes.empty());
}

TEST_F(CryptionTest, RoundTripsEveryCodeAndLongTexts) {
    QString all;
    for (int code = 0; code < 256; ++code)
        if (code != ' ') all += runtime::ansiChar(code);
    const QString inner = "x" + all + "  inner  spaces " + all + "x";
    QString longText;
    for (int i = 0; i < 2500; ++i)
        longText += QChar('z' - i % 26);
    // The longest text whose scrambled form (32,758 characters) can still be unscrambled.
    const QString longest(3275, 'z');
    for (const QString& clear : {all, inner, longText, longest}) {
        const QString scrambled = modCryption::EncryptPWD(clear);
        EXPECT_EQ(modCryption::EncryptPWD(clear), scrambled);
        EXPECT_TRUE(QRegularExpression("^(3[0-9]|2E|20)+$").match(scrambled).hasMatch());
        EXPECT_EQ(modCryption::DecryptPWD(scrambled), clear);
    }
    EXPECT_TRUE(boxes.empty());
}

TEST_F(CryptionTest, NumberTextUsesAPointWhateverTheLocale) {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QString scrambled = modCryption::EncryptPWD("Secret1");
    const QString clear = modCryption::DecryptPWD(scrambled);
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(scrambled, kVectors[2].scrambled);
    EXPECT_EQ(clear, "Secret1");
}

TEST_F(CryptionTest, OddLengthReadsTheLastDigitAlone) {
    // "352E3037" + "2": the lone "2" becomes the first character, which unscrambling passes over.
    EXPECT_EQ(modCryption::DecryptPWD("352E30372"), "");
    EXPECT_TRUE(boxes.empty());
}

TEST_F(CryptionTest, FailuresShowTheLibraryBoxAndGiveEmptyText) {
    struct Case {
        QString text;
        bool encrypt;
        const char* numberAndDescription;
    } cases[] = {
        {"352E30XY20", false, "13: Type mismatch"},
        {"352E3037Z", false, "13: Type mismatch"},
        {"352E3037200F", false, "5: Invalid procedure call or argument"}, // code below 0
        {QString(32767, '3'), false, "6: Overflow"},
        {QString::fromUtf8("Ω"), true, "5: Invalid procedure call or argument"},
        {QString(3276, 'z'), true, "6: Overflow"}, // would scramble to 32,770 characters
    };
    for (const Case& c : cases) {
        boxes.clear();
        const QString result =
            c.encrypt ? modCryption::EncryptPWD(c.text) : modCryption::DecryptPWD(c.text);
        EXPECT_EQ(result, "") << c.text.left(20).toStdString();
        ASSERT_EQ(boxes.size(), 1u) << c.text.left(20).toStdString();
        EXPECT_EQ(boxes[0].title, "Password Error");
        EXPECT_TRUE(boxes[0].prompt.startsWith(QString(c.numberAndDescription) + "\r\n\n"))
            << boxes[0].prompt.toStdString();
        EXPECT_EQ(onlyBoxProcedure(), c.encrypt
                                          ? "In Procedure: BV Cryption.modCryption.EncryptPWD."
                                          : "In Procedure: BV Cryption.modCryption.DecryptPWD.");
    }
    // Just inside the length limit is no failure.
    boxes.clear();
    modCryption::DecryptPWD(QString(32766, '3'));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(CryptionTest, ErrorBoxText) {
    EXPECT_EQ(cryption::errorMessageText(5, " x ", "modCryption.DecryptPWD"),
              "5:  x \r\n\nIn Procedure: BV Cryption.modCryption.DecryptPWD.\r\n\n"
              "Please contact Corvanel if this error occurs frequently.");
    cryption::ErrorMessenger(0, "nothing", "Somewhere");
    EXPECT_TRUE(boxes.empty());
    cryption::ErrorMessenger(-2147217900, "Bad", "BVCryption.Register.Get_DecryptPWD");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].prompt.startsWith("-2147217900: Bad\r\n\n"));
}

TEST_F(CryptionTest, KeyWordIsAnInstallationSettingDefaultingToTheOldWord) {
    EXPECT_EQ(modCryption::keyWord(), "malvin");
    settings::KeyStore machine = settings::machineStore();
    ASSERT_TRUE(machine.setValue(settings::kProductKey, "passwordkeyword", "zzzzzz"));
    EXPECT_EQ(modCryption::keyWord(), "zzzzzz");
    const QString scrambled = modCryption::EncryptPWD("Secret1");
    EXPECT_EQ(scrambled,
              "373720352E35382039313120352E3131312038313120352E30313120352E31313120352E32303120");
    EXPECT_EQ(modCryption::DecryptPWD(scrambled), "Secret1");
    EXPECT_NE(modCryption::DecryptPWD(kVectors[2].scrambled), "Secret1");

    // A key word that is not six lower-case letters is refused, not used.
    for (const char* bad : {"abc", "Malvin", "malvin1", ""}) {
        ASSERT_TRUE(machine.setValue(settings::kProductKey, modCryption::kKeyWordValue, bad));
        boxes.clear();
        EXPECT_EQ(modCryption::EncryptPWD("Secret1"), "") << bad;
        EXPECT_EQ(modCryption::DecryptPWD(kVectors[2].scrambled), "") << bad;
        EXPECT_EQ(boxes.size(), 2u) << bad;
    }
    ASSERT_TRUE(machine.deleteValue(settings::kProductKey, modCryption::kKeyWordValue));
    EXPECT_EQ(modCryption::DecryptPWD(kVectors[2].scrambled), "Secret1");
}

TEST_F(CryptionTest, RegisterAgreesWithTheModuleBothWays) {
    QString empty;
    const QString scrambledEmpty = Register().Set_EncryptPWD(empty);
    EXPECT_EQ(scrambledEmpty, "352E303720");
    QString s = scrambledEmpty;
    EXPECT_EQ(Register().Get_DecryptPWD(s), "");
    EXPECT_EQ(Register().Get_DecryptPWD(empty), "");
    EXPECT_TRUE(boxes.empty());

    // The main program reports through its own reporter; the texts are the same.
    std::vector<QString> programErrors;
    const modCryption::ErrorReporter programReporter =
        [&](long, const QString& d, const QString& p) { programErrors.push_back(p + ": " + d); };
    QString clear = "Pass word";
    const QString byLibrary = Register().Set_EncryptPWD(clear);
    const QString byProgram = modCryption::EncryptPWD(clear, programReporter);
    EXPECT_EQ(byLibrary, byProgram);
    EXPECT_EQ(Register().Set_EncryptPWD(clear), byLibrary);
    QString fromProgram = byProgram;
    EXPECT_EQ(Register().Get_DecryptPWD(fromProgram), clear);
    EXPECT_EQ(modCryption::DecryptPWD(byLibrary, programReporter), clear);
    EXPECT_TRUE(programErrors.empty());

    // A failure goes to the reporter the caller chose, not to the library's box.
    EXPECT_EQ(modCryption::DecryptPWD("zz", programReporter), "");
    EXPECT_EQ(programErrors, std::vector<QString>{"modCryption.DecryptPWD: Type mismatch"});
    EXPECT_TRUE(boxes.empty());

    QString notHex = "not hex";
    EXPECT_EQ(Register().Get_DecryptPWD(notHex), "");
    EXPECT_EQ(onlyBoxProcedure(), "In Procedure: BV Cryption.modCryption.DecryptPWD.");
}
