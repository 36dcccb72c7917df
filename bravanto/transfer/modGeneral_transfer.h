#pragma once
// The transfer's look-ups on the quote database and the ERP, and its log file.

#include <QDateTime>
#include <QFile>
#include <QString>
#include <memory>

namespace transfer {

// True when the quote has recorded an order of that (trimmed) name as transferred; false for
// a blank name.
bool Already_Transferred(const QString& orderName);
// The quote's comment lines (Details deDType 21), trimmed, in Line order, joined by CR LF.
QString Return_QuoteComments(int quoteId);
// The account set of an ERP customer group; empty when there is none.
QString Fetch_AccountSetCustomer(const QString& groupCode);
// True when the customer is listed in CatAdd.
bool Load_CustNumber(const QString& customerNumber);

// The folder of the transfer logs: the company's "LogFolder" report setting, by default the
// data folder's "Log File" (made when missing).
QString logFolder();
// The data folder, where a log goes when the log folder named in the settings is missing (the
// program's folder is no user's to write).
QString fallbackLogFolder();

// The file name a quote's log gets: the number with every character that could leave the log
// folder or that file names refuse replaced by "_", then " (yyyyMMdd HHmm) Transfer Log.txt";
// a later run of the same minute (run 2, 3 ...) ends " Transfer Log (2).txt" and so on.
QString logFileName(const QString& quoteNumber, const QDateTime& started, int run = 1);
// True for a file name the transfer writes (so "Delete All" leaves other files alone).
bool isTransferLogName(const QString& fileName);

// One transfer log in UTF-8: a heading, the lines written while it is open, a trailer with the
// version. The file stays open from start to end and every line reaches the disk when written,
// so the log can be viewed at any time without ending it.
class TransferLog {
public:
    TransferLog();
    ~TransferLog();
    TransferLog(const TransferLog&) = delete;
    TransferLog& operator=(const TransferLog&) = delete;

    // Starts the log of a quote in folder (else in fallbackFolder when folder is missing); a
    // log of the same minute already there keeps its file, and this one takes the next run's
    // name. False when no log could be opened.
    bool start(const QString& folder, const QString& fallbackFolder, const QString& quoteNumber);
    // Appends one line; nothing while no log is open.
    void write(const QString& line);
    // Writes the trailer and closes; false when no log was open.
    bool end(const QString& version);
    bool isOpen() const;
    // The current log (open or last closed); empty before the first.
    const QString& path() const { return m_path; }
    // Deletes the current log file.
    void deleteCurrent();
    // Deletes the transfer logs of a folder, no other file; the number deleted.
    static int deleteAll(const QString& folder);

private:
    void put(const QString& text);

    QString m_path;
    std::unique_ptr<QFile> m_file;
};

} // namespace transfer
