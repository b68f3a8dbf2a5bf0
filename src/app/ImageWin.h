#pragma once

#include <QComboBox>
#include <QDialog>
#include <QListWidget>
#include <QPixmap>
#include <optional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;

namespace zuzaz {

// True when the file name matches one of the masks ("*.bmp;*.ico;*.wmf;*.JPG"),
// without regard to letter case.
bool casaMascara(const QString &fileName, const QString &mask);

// The places the picture chooser starts from, in the place of drive letters: the
// install root, the user's home, removable media and the whole file system.
class DriveComboBox : public QComboBox {
    Q_OBJECT

public:
    explicit DriveComboBox(QWidget *parent = nullptr);
    void refresh();
    QString drive() const;  // root folder of the chosen entry
    // Chooses the entry whose root holds the folder (the longest); returns its root.
    QString selectFor(const QString &folder);

signals:
    void driveChanged(const QString &root);
};

// The folder list: the folders from the drive's root down to the current one, then the
// current folder's sub-folders. A double click (or Enter) opens a folder.
class DirectoryListBox : public QListWidget {
    Q_OBJECT

public:
    explicit DirectoryListBox(QWidget *parent = nullptr);
    QString root() const { return m_root; }
    void setRoot(const QString &root);
    QString directory() const { return m_directory; }
    void setDirectory(const QString &folder);

signals:
    void directoryChanged(const QString &folder);

private:
    void rebuild();
    QString m_root;
    QString m_directory;
};

// The file list of a folder under a mask; fileName() is the full path of the selected
// file (empty when none is selected).
class FileListBox : public QListWidget {
    Q_OBJECT

public:
    explicit FileListBox(QWidget *parent = nullptr);
    QString directory() const { return m_directory; }
    void setDirectory(const QString &folder);
    QString mask() const { return m_mask; }
    void setMask(const QString &mask);
    QString fileName() const;
    // Selects the file of that name in the list; false when it is not listed.
    bool selectFile(const QString &name);
    void refresh();

private:
    QString m_directory;
    QString m_mask = QStringLiteral("*.*");
};

// The picture chooser. The caller shows it modally, then reads cancelMark(): 2 means
// "&Fechar" was pressed and the caller does nothing; otherwise it takes
// FileListBox1->fileName() (empty when no file is selected).
class TImageForm : public QDialog {
    Q_OBJECT

public:
    explicit TImageForm(QWidget *parent = nullptr);

    QLabel *Label1 = nullptr;  // "Unidade"
    DriveComboBox *DriveComboBox1 = nullptr;
    QLabel *Label2 = nullptr;  // "Pastas"
    DirectoryListBox *DirectoryListBox1 = nullptr;
    QLineEdit *FileEdit = nullptr;  // file name or mask
    QLabel *Label3 = nullptr;       // "Fotos Disponíveis"
    FileListBox *FileListBox1 = nullptr;
    QGroupBox *GroupBox1 = nullptr;  // "Foto Selecionada"
    QLabel *Image1 = nullptr;        // the preview
    QPushButton *BTAmplia = nullptr;  // "&Ampliar Foto"
    QPushButton *BTGrava = nullptr;   // "Gravar No Cadastro"
    QPushButton *BTFec = nullptr;     // "&Fechar"

    // The modal result "&Fechar" leaves on its button: 2 after "&Fechar", 0 otherwise.
    int cancelMark() const { return m_cancelMark; }
    // The picture shown in the preview (null before any was loaded).
    QPixmap picture() const { return m_picture; }

    // Handlers.
    void FormActivate();
    void FileEditKeyPress();  // Enter in the file-name field
    void FileListBox1Click();
    void BTAmpliaClick();
    void BTGravaClick();
    void BTFecClick();

    // Goes to a folder, choosing the place that holds it.
    void setFolder(const QString &folder);

    // The whole use by a caller: shows the chooser modally and gives the chosen file's
    // path (empty when none was selected), or nullopt when the user pressed "&Fechar".
    static std::optional<QString> escolheFoto(QWidget *parent = nullptr);

    static inline const QString MascaraFotos = QStringLiteral("*.bmp;*.ico;*.wmf;*.JPG");
    static inline const QString TextoMetaArquivo =
        QStringLiteral("Fotos em formato WMF ou EMF não podem ser usadas neste sistema.\n"
                       "Escolha uma foto BMP ou JPG.");

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void selectionChanged();
    void restoreSelection();
    void showPreview();

    QPixmap m_picture;
    QString m_loadedFile;  // full path of the picture in the preview
    int m_cancelMark = 0;
    bool m_activated = false;
    bool m_restoring = false;
};

// The enlarged picture: the picture at its own size, centred, with scroll bars when it
// is larger than the window. Opened only by the picture chooser.
class TViewForm : public QDialog {
    Q_OBJECT

public:
    explicit TViewForm(QWidget *parent = nullptr);

    QScrollArea *ScrollBox1 = nullptr;
    QLabel *Image1 = nullptr;
    QPushButton *BTFec = nullptr;  // "&Fechar"

    void setPicture(const QPixmap &picture);
    QPixmap picture() const { return m_picture; }
    void BTFecClick();

private:
    QPixmap m_picture;
};

} // namespace zuzaz
