#pragma once
#include <QDialog>
#include <QPointer>

#include <memory>

class QAbstractFileIconProvider;
class QFileSystemModel;
class QLabel;
class QMenu;
class QPushButton;
class QTreeView;

// The library's "Browse For Folder" window: a folder tree under one or two prompt lines.
// One window serves every Browse; OK, Cancel and the close box only hide it.
class frmBrowseDlg : public QDialog {
    Q_OBJECT

public:
    explicit frmBrowseDlg(QWidget* parent = nullptr);
    ~frmBrowseDlg() override;

    void setOwner(QWidget* owner) { m_owner = owner; }
    QString Prompt1() const;
    void setPrompt1(const QString& text);
    void setPrompt2(const QString& text);
    bool ShowPrompt2() const { return m_showPrompt2; }
    void setShowPrompt2(bool show);
    QString RootFolder() const { return m_rootFolder; }
    void setRootFolder(const QString& path);
    void setPreSelectedFolder(const QString& path);
    // The path of special folder n; 0 is the desktop (the file system's root here).
    QString FolderString(int n) const;
    // Shows the window modally; true when a folder was chosen with OK.
    bool Browse();
    // The folder chosen with OK by the last Browse; empty when none was.
    QString SelectedFolder() const { return m_selected; }

    // The folder the tree shows as current (a test moves it with setCurrentFolder).
    QString currentFolder() const;
    void setCurrentFolder(const QString& path);

    QLabel* labPrompt1 = nullptr;
    QLabel* labPrompt2 = nullptr;
    QTreeView* FTV1 = nullptr;
    QPushButton* gkbOK = nullptr;
    QPushButton* gkbCancel = nullptr;
    QMenu* mnuContext = nullptr;

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void gkbOK_Click();
    void gkbCancel_Click();
    void Show_ContextMenu(QWidget* control);
    void mnuContextWhatsThis_Click();

    std::unique_ptr<QAbstractFileIconProvider> m_icons;
    QFileSystemModel* m_model = nullptr;
    QPointer<QWidget> m_owner;
    QPointer<QWidget> m_contextControl;
    QString m_rootFolder;
    QString m_preSelected;
    QString m_selected;
    bool m_showPrompt2 = false;
    bool m_taken = false;
};
