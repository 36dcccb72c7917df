#pragma once
// Another workstation of a test: this test program run again as a child process, signed on to
// the test's quote database and ERP company as the program is at a second desk, doing the job
// the parent gives it and saying what it saw, one line at a time.
#include <QProcess>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace bvtest {

// The parent's side (ProgramTest::startWorkstation makes one).
class Workstation {
public:
    // Starts the child test childTest (a DISABLED_ test of this program that begins with a
    // WorkstationProcess) with the job, in the environment given.
    Workstation(const QString& childTest, const QStringList& job, QProcessEnvironment environment);
    // A child still running is killed.
    ~Workstation();
    Workstation(const Workstation&) = delete;
    Workstation& operator=(const Workstation&) = delete;

    // Reads what the child says up to a line that begins with word: the rest of that line;
    // nothing when the child ended first.
    std::optional<QString> waitFor(const QString& word);
    // Gives the child a word it waits for.
    void tell(const QString& word);
    // Where the child's job is held (WorkstationProcess::holdAtQuoteWrite): true once the child
    // waits there, false when it ended first; release lets it go on.
    bool waitHeld();
    void release();
    // Waits for the child's end and for its hold on the databases to go with it; its exit code.
    int finish();
    // Every line the child said, and all it printed, so far.
    const QStringList& said() const { return m_said; }
    QString output() const { return m_output; }

private:
    void readLines();

    QProcess m_child;
    QStringList m_said;
    QString m_output;
    int m_next = 0; // the first line of m_said not yet looked at by waitFor
    bool m_serverEngine = false;
    bool m_holding = false; // the server engine's hold, which a held child waits for
};

// The child's side: in a child test, the program signed on as the parent's test is, with the
// job the parent gave. Released when it goes.
class WorkstationProcess {
public:
    WorkstationProcess();
    ~WorkstationProcess();
    WorkstationProcess(const WorkstationProcess&) = delete;
    WorkstationProcess& operator=(const WorkstationProcess&) = delete;

    // False when this process is no workstation child (then nothing was signed on).
    bool started() const { return m_started; }
    const QStringList& job() const { return m_job; }
    // The job's word after name ("quote 12": 12); empty when the job has none.
    QString value(const QString& name) const;

    static void say(const QString& line);
    static QString hear();

    // Where a job's run stops: when the ERP company's table receives a row, or when the quote
    // database's table has its column written. There the child ends at once, as a program
    // that is killed (exit code 3), or, with pause, says "PAUSED" and waits for the parent's
    // word before it goes on. On the server engine the quote database's stop ends the child's
    // session instead, and pauses are not offered there.
    static void stopAtErpInsert(const QString& table, bool pause);
    static void stopAtQuoteWrite(const QString& table, const QString& column);
    // Where a job's run waits for the parent (Workstation::waitHeld, release): as a statement
    // of this process begins to write the quote database's table's column, before it has
    // touched a row, so that the parent can write the same rows meanwhile on the server engine.
    // On the embedded engine this process holds the database's write lock while it waits.
    static void holdAtQuoteWrite(const QString& table, const QString& column);
    // Ends the process as a killed program ends (exit code 3): nothing more is said or cleaned.
    [[noreturn]] static void end();

private:
    bool m_started = false;
    QStringList m_job;
};

} // namespace bvtest
