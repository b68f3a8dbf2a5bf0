/*
 * Lets the user browse for a photo, previews it and hands its path to the caller. A drive choice
 * resets the folder tree, the tree's directoryChanged refills the file list, and a selection there
 * loads the preview; the text field enters the same chain through setFolder or the file list. The
 * path returned is the list's selection, not the previewed file, and only the cancel mark tells
 * giving up from accepting. The last picture that loaded is kept with its path, so a failed load
 * can go back to it. A second dialog shows that picture at full size.
 */
#include "ImageWin.h"

#include "platform/system/PathMapper.h"
#include "platform/textfile/MotivoArquivo.h"
#include "platform/textfile/TextFile.h"
#include "platform/ui/Prompter.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QStorageInfo>
#include <QStyle>
#include <QVBoxLayout>

namespace zuzaz {

namespace {

// Gives an absolute path with no "..", doubled or trailing slash, the form in which the lists
// below compare folders as plain text. Symbolic links are not resolved, and an empty string gives
// the current folder.
QString cleanFolder(const QString &folder)
{
    return QDir::cleanPath(QDir(folder).absolutePath());
}

// True when folder is root or lies under it.
bool isUnder(const QString &folder, const QString &root)
{
    // Appending a slash to "/" would give "//", which no clean path starts with. For other roots
    // that slash matters: "/dados/fotos2" must not count as lying under "/dados/fotos".
    if (root == QLatin1String("/"))
        return folder.startsWith(QLatin1Char('/'));
    return folder == root || folder.startsWith(root + QLatin1Char('/'));
}

} // namespace

// The mask is a list split at semicolons, and one matching pattern is enough: "*.bmp; *.jpg" takes
// "Praia.JPG" through the second, since blanks are trimmed and case is ignored. An empty mask
// takes nothing.
bool casaMascara(const QString &fileName, const QString &mask)
{
    const QStringList patterns = mask.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString &pattern : patterns) {
        const QString p = pattern.trimmed();
        if (p.isEmpty())
            continue;
        // "*.*" takes names with no dot too, as it did on the original platform.
        if (p == QLatin1String("*.*") || p == QLatin1String("*"))
            return true;
        // The expression is anchored at both ends, so "*.jpg" does not take "a.jpg.txt".
        const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(p),
                                    QRegularExpression::CaseInsensitiveOption);
        if (re.match(fileName).hasMatch())
            return true;
    }
    return false;
}

// --- DriveComboBox ---------------------------------------------------------------------

DriveComboBox::DriveComboBox(QWidget *parent)
    : QComboBox(parent)
{
    refresh();
    // Qt sends activated only for a choice made by the user, so a selection set by code does not
    // send driveChanged.
    connect(this, &QComboBox::activated, this, [this] { emit driveChanged(drive()); });
}

void DriveComboBox::refresh()
{
    // Emptying and refilling the box changes the current item; listeners should not see those
    // passing states. The earlier choice is lost, so setFolder calls selectFor right after this.
    const QSignalBlocker blocker(this);
    clear();
    const QIcon driveIcon = style()->standardIcon(QStyle::SP_DriveHDIcon);
    const QString root = cleanFolder(paths::installRoot());
    if (QFileInfo(root).isDir())
        addItem(driveIcon, QStringLiteral("Velmo (%1)").arg(QDir::toNativeSeparators(root)), root);
    const QString home = cleanFolder(QDir::homePath());
    if (home != root)
        addItem(style()->standardIcon(QStyle::SP_DirHomeIcon),
                QStringLiteral("Pasta pessoal (%1)").arg(QDir::toNativeSeparators(home)), home);
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        const QString path = volume.rootPath();
        if (!volume.isValid() || !volume.isReady())
            continue;
        // Of the mounted volumes, just those under the usual places for removable or extra disks
        // are listed, which keeps system mounts out of the box.
        if (!path.startsWith(QLatin1String("/media/")) && !path.startsWith(QLatin1String("/run/media/")) &&
            !path.startsWith(QLatin1String("/mnt/")))
            continue;
        const QString name = volume.displayName().isEmpty() ? QFileInfo(path).fileName() : volume.displayName();
        addItem(style()->standardIcon(QStyle::SP_DriveCDIcon),
                QStringLiteral("%1 (%2)").arg(name, QDir::toNativeSeparators(path)), path);
    }
    // With "/" in the list, selectFor finds an entry for whatever absolute folder it is given.
    addItem(driveIcon, QStringLiteral("Sistema (/)"), QStringLiteral("/"));
}

QString DriveComboBox::drive() const
{
    return currentData().toString();
}

// Selects the entry with the longest path that contains the folder and returns its root. For
// "/media/disco/fotos" both "/" and "/media/disco" match, and the second wins with 12 characters
// against 1. On equal length the earlier entry stays.
QString DriveComboBox::selectFor(const QString &folder)
{
    const QString target = cleanFolder(folder);
    int best = -1;
    int bestLength = -1;
    for (int i = 0; i < count(); ++i) {
        const QString root = itemData(i).toString();
        if (isUnder(target, root) && root.size() > bestLength) {
            best = i;
            bestLength = int(root.size());
        }
    }
    if (best >= 0) {
        // Keeps the programmed change silent; the caller moves the folder tree itself.
        const QSignalBlocker blocker(this);
        setCurrentIndex(best);
    }
    return drive();
}

// --- DirectoryListBox ------------------------------------------------------------------

DirectoryListBox::DirectoryListBox(QWidget *parent)
    : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Sent on a double click or Enter, depending on the platform's style. The path is copied out
    // of the item first, because setDirectory rebuilds the list and deletes that item.
    connect(this, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) {
        if (item)
            setDirectory(item->data(Qt::UserRole).toString());
    });
}

// Changes only where the tree starts and does not redraw it, so a setDirectory call must follow. A
// current folder outside the new root is forgotten, and that next call then counts as a change.
void DirectoryListBox::setRoot(const QString &root)
{
    m_root = cleanFolder(root);
    if (!isUnder(m_directory, m_root))
        m_directory.clear();
}

void DirectoryListBox::setDirectory(const QString &folder)
{
    const QString target = cleanFolder(folder);
    // A path that is not an existing folder is ignored: the tree stays as it is and no signal goes
    // out.
    if (!QFileInfo(target).isDir())
        return;
    // Keeps the current folder under the root, which rebuild needs to cut the path into parts. A
    // folder outside the root becomes the root itself.
    if (m_root.isEmpty() || !isUnder(target, m_root))
        m_root = target;
    // The tree is redrawn even for the same folder, which picks up new subfolders, but the signal
    // goes out only when the folder differs.
    const bool changed = target != m_directory;
    m_directory = target;
    rebuild();
    if (changed)
        emit directoryChanged(m_directory);
}

void DirectoryListBox::rebuild()
{
    clear();
    if (m_directory.isEmpty())
        return;
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
    const QString indentUnit = QStringLiteral("   ");

    // The way down from the root: the root itself, then each folder to the current one.
    QStringList chain{m_root};
    // With root "/dados" and folder "/dados/fotos/2020" the rest is "/fotos/2020"; skipping empty
    // parts drops the one before the leading slash. With root "/" the rest has no leading slash,
    // and the same split works.
    const QString rest = m_directory.mid(m_root.size());
    QString walked = m_root;
    for (const QString &part : rest.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        walked = QDir(walked).filePath(part);
        chain << walked;
    }
    int depth = 0;
    for (const QString &folder : chain) {
        // The first entry shows its full path, so the user sees where the tree starts; those below
        // show just their name. Each keeps its full path as item data, because the label is
        // indented and cannot be used as a path.
        QString label = folder == QLatin1String("/") ? QStringLiteral("/") : QFileInfo(folder).fileName();
        if (depth == 0 && folder != QLatin1String("/"))
            label = QDir::toNativeSeparators(folder);
        auto *item = new QListWidgetItem(open, indentUnit.repeated(depth) + label, this);
        item->setData(Qt::UserRole, folder);
        ++depth;
    }
    // Must run before the subfolders are added, while the last row is still the current folder.
    setCurrentRow(count() - 1);

    QDir dir(m_directory);
    const QStringList subfolders = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString &name : subfolders) {
        auto *item = new QListWidgetItem(closed, indentUnit.repeated(depth) + name, this);
        item->setData(Qt::UserRole, dir.filePath(name));
    }
}

// --- FileListBox -----------------------------------------------------------------------

FileListBox::FileListBox(QWidget *parent)
    : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
}

void FileListBox::setDirectory(const QString &folder)
{
    m_directory = cleanFolder(folder);
    refresh();
}

void FileListBox::setMask(const QString &mask)
{
    m_mask = mask;
    refresh();
}

QString FileListBox::fileName() const
{
    // An item can stay current after its selection was cleared, so both are checked; otherwise a
    // file the user no longer sees selected would be returned.
    const QListWidgetItem *item = currentItem();
    if (!item || !item->isSelected() || m_directory.isEmpty())
        return QString();
    return QDir(m_directory).filePath(item->text());
}

bool FileListBox::selectFile(const QString &name)
{
    // The name must match exactly, case included, and be in the list, so a file hidden by the mask
    // is not found.
    for (int i = 0; i < count(); ++i) {
        if (item(i)->text() == name) {
            setCurrentRow(i);
            return true;
        }
    }
    return false;
}

void FileListBox::refresh()
{
    // Refilling would otherwise report selections while the list is half built. The preview is
    // left alone, since the form hears nothing.
    const QSignalBlocker blocker(this);
    clear();
    if (m_directory.isEmpty())
        return;
    const QStringList names = QDir(m_directory).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString &name : names) {
        if (casaMascara(name, m_mask))
            addItem(name);
    }
    // No file starts out selected, so fileName gives an empty string until the user picks one.
    setCurrentRow(-1);
}

// --- TImageForm ------------------------------------------------------------------------

TImageForm::TImageForm(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ImageForm"));
    setWindowTitle(QStringLiteral("Image Viewer"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);

    Label1 = new QLabel(QStringLiteral("Unidade"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    DriveComboBox1 = new DriveComboBox(this);
    DriveComboBox1->setObjectName(QStringLiteral("DriveComboBox1"));
    Label2 = new QLabel(QStringLiteral("Pastas"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    DirectoryListBox1 = new DirectoryListBox(this);
    DirectoryListBox1->setObjectName(QStringLiteral("DirectoryListBox1"));
    FileEdit = new QLineEdit(MascaraFotos, this);
    FileEdit->setObjectName(QStringLiteral("FileEdit"));
    Label3 = new QLabel(QStringLiteral("Fotos Disponíveis"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    FileListBox1 = new FileListBox(this);
    FileListBox1->setObjectName(QStringLiteral("FileListBox1"));
    FileListBox1->setMask(MascaraFotos);

    GroupBox1 = new QGroupBox(QStringLiteral("Foto Selecionada"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    Image1 = new QLabel(GroupBox1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedSize(200, 200);
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setFrameShape(QFrame::StyledPanel);
    Image1->setFrameShadow(QFrame::Sunken);
    auto *previewLayout = new QVBoxLayout(GroupBox1);
    previewLayout->addWidget(Image1, 0, Qt::AlignCenter);

    BTAmplia = new QPushButton(QStringLiteral("&Ampliar Foto"), this);
    BTAmplia->setObjectName(QStringLiteral("BTAmplia"));
    BTGrava = new QPushButton(QStringLiteral("Gravar No Cadastro"), this);
    BTGrava->setObjectName(QStringLiteral("BTGrava"));
    BTFec = new QPushButton(QStringLiteral("&Fechar"), this);
    BTFec->setObjectName(QStringLiteral("BTFec"));
    // In a dialog, auto-default buttons answer Enter; here Enter belongs to the text field and the
    // lists.
    for (QPushButton *button : {BTAmplia, BTGrava, BTFec})
        button->setAutoDefault(false);

    auto *folders = new QVBoxLayout;
    folders->addWidget(Label1);
    folders->addWidget(DriveComboBox1);
    folders->addSpacing(6);
    folders->addWidget(Label2);
    folders->addWidget(DirectoryListBox1, 1);

    auto *files = new QVBoxLayout;
    files->addWidget(FileEdit);
    files->addSpacing(6);
    files->addWidget(Label3);
    files->addWidget(FileListBox1, 1);

    auto *right = new QVBoxLayout;
    right->addWidget(GroupBox1);
    right->addSpacing(6);
    right->addWidget(BTAmplia);
    right->addWidget(BTGrava);
    right->addWidget(BTFec);
    right->addStretch();

    auto *layout = new QHBoxLayout(this);
    layout->addLayout(folders, 3);
    layout->addLayout(files, 2);
    layout->addLayout(right, 0);

    DirectoryListBox1->setMinimumWidth(240);
    FileListBox1->setMinimumWidth(200);
    // Fixed single border: the window keeps the size it opens with.
    setFixedSize(760, 430);

    connect(DriveComboBox1, &DriveComboBox::driveChanged, this, [this](const QString &root) {
        // The root is set first. Going from "/" to the personal folder the other way round would
        // keep "/" at the top, because the new folder lies under it.
        DirectoryListBox1->setRoot(root);
        DirectoryListBox1->setDirectory(root);
    });
    connect(DirectoryListBox1, &DirectoryListBox::directoryChanged, this,
            [this](const QString &folder) { FileListBox1->setDirectory(folder); });
    // Listening to the selection rather than to clicks makes the arrow keys load the preview too.
    connect(FileListBox1, &QListWidget::itemSelectionChanged, this, &TImageForm::selectionChanged);
    connect(BTAmplia, &QPushButton::clicked, this, &TImageForm::BTAmpliaClick);
    connect(BTGrava, &QPushButton::clicked, this, &TImageForm::BTGravaClick);
    connect(BTFec, &QPushButton::clicked, this, &TImageForm::BTFecClick);
    FileEdit->installEventFilter(this);
    FileEdit->setFocus();
}

void TImageForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The folder is set when the chooser first comes up; a return from the enlarged view
    // keeps the folder and the file the user was looking at.
    if (!m_activated)
        FormActivate();
    FileEdit->setFocus();
}

void TImageForm::FormActivate()
{
    // Marked here so that later shows skip this method.
    m_activated = true;
    QString start = cleanFolder(paths::installRoot());
    if (!QFileInfo(start).isDir())
        start = cleanFolder(QDir::homePath());
    setFolder(start);
}

// Brings the drive box, tree and file list to one folder. The drives are read again first, so a
// disk mounted meanwhile can be matched, and its root then becomes the top of the tree.
void TImageForm::setFolder(const QString &folder)
{
    const QString target = cleanFolder(folder);
    DriveComboBox1->refresh();
    const QString root = DriveComboBox1->selectFor(target);
    DirectoryListBox1->setRoot(root.isEmpty() ? target : root);
    DirectoryListBox1->setDirectory(target);
    // The tree signals only a change, so this covers a file list that still stands elsewhere when
    // the tree did not move.
    if (FileListBox1->directory() != DirectoryListBox1->directory())
        FileListBox1->setDirectory(DirectoryListBox1->directory());
}

void TImageForm::keyPressEvent(QKeyEvent *event)
{
    // Esc gives up like "&Fechar": closing without the mark would hand the selected file
    // to the caller.
    if (event->key() == Qt::Key_Escape) {
        BTFecClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TImageForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == FileEdit && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Qt reports the main Enter key as Key_Return and the keypad's as Key_Enter.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            FileEditKeyPress();
            return true;  // the key goes no further
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TImageForm::FileEditKeyPress()
{
    QString text = FileEdit->text().trimmed();
    if (text.isEmpty())
        return;
    // A backslash or a drive letter marks a Windows-style path, which has to be mapped before the
    // slash handling below can work on it.
    if (text.contains(QLatin1Char('\\')) || (text.size() >= 2 && text.at(1) == QLatin1Char(':')))
        text = paths::mapPath(text);
    // Relative text counts from the folder shown in the tree; the process's current folder serves
    // only while the tree has none.
    const QString current = DirectoryListBox1->directory().isEmpty() ? QDir::currentPath()
                                                                     : DirectoryListBox1->directory();
    const QString full = QDir::isAbsolutePath(text) ? text : QDir(current).filePath(text);

    if (QFileInfo(full).isDir()) {
        setFolder(full);
        FileEdit->setText(FileListBox1->mask());
        return;
    }
    // For "/dados/fotos/a.jpg" the slash at 12 gives "/dados/fotos" and "a.jpg". For "/a.jpg" it
    // is at 0, and taking one character keeps the folder as "/" instead of an empty string.
    const int slash = int(full.lastIndexOf(QLatin1Char('/')));
    const QString folderPart = full.left(slash > 0 ? slash : 1);
    const QString namePart = full.mid(slash + 1);
    // A name typed without a slash stays in the current folder, so the lists are not reloaded.
    if (text.contains(QLatin1Char('/'))) {
        if (!QFileInfo(folderPart).isDir()) {
            ShowMessage(QStringLiteral("Pasta não encontrada:\n%1").arg(QDir::toNativeSeparators(folderPart)));
            return;
        }
        setFolder(folderPart);
    }
    if (namePart.contains(QLatin1Char('*')) || namePart.contains(QLatin1Char('?'))) {
        FileListBox1->setMask(namePart);
        FileEdit->setText(namePart);
        return;
    }
    // Selecting a new row already loads the photo through the selection signal. A row that was
    // selected before sends none, and the direct call covers that case. A name not in the list
    // puts the mask back in the field.
    if (!namePart.isEmpty() && FileListBox1->selectFile(namePart))
        FileListBox1Click();
    else
        FileEdit->setText(FileListBox1->mask());
}

void TImageForm::selectionChanged()
{
    // While restoreSelection moves the selection, reacting here would load the photo a second time
    // and overwrite the field.
    if (m_restoring)
        return;
    const QString path = FileListBox1->fileName();
    if (path.isEmpty())
        return;
    FileEdit->setText(QFileInfo(path).fileName());
    FileListBox1Click();
}

// Loads the selected file into the preview. The kept picture and its path change together, and
// only after a successful decode, so they remain the last good pair that restoreSelection returns
// to.
void TImageForm::FileListBox1Click()
{
    const QString path = FileListBox1->fileName();
    if (path.isEmpty())
        return;
    const QFileInfo info(path);
    // The dot and first three letters of the suffix, in capitals: "praia.jpg" gives ".JPG". A name
    // without a suffix gives an empty string and matches none of the cases below.
    const QString ext = info.suffix().isEmpty() ? QString()
                                                : (QLatin1Char('.') + info.suffix().toUpper()).left(4);
    if (ext == QLatin1String(".WMF") || ext == QLatin1String(".EMF")) {
        ShowMessage(TextoMetaArquivo);
        restoreSelection();
        return;
    }
    if (ext != QLatin1String(".BMP") && ext != QLatin1String(".JPG"))
        return;  // icons and other files leave the preview as it was

    QString motivo;
    // The read is bounded by LimiteImagem, so the file is not loaded without a size limit. An
    // empty result leaves the image null, and the message below covers both a failed read and a
    // failed decode.
    const std::optional<QByteArray> bytes = textfile::leArquivo(path, textfile::LimiteImagem, &motivo);
    QImage image;
    if (bytes) {
        QBuffer buffer;
        buffer.setData(*bytes);
        QImageReader reader(&buffer);
        // Applies the orientation stored in the file, so a photo taken sideways shows upright and
        // the size in the caption is the turned one.
        reader.setAutoTransform(true);
        image = reader.read();
        if (image.isNull())
            motivo = QStringLiteral("o arquivo não é uma figura BMP ou JPG que o sistema leia, ou está danificado.");
    }
    if (image.isNull()) {
        ShowMessage(QStringLiteral("Não foi possível ler a foto:\n%1\n%2").arg(textfile::caminhoExibido(path), motivo));
        restoreSelection();
        return;
    }
    m_picture = QPixmap::fromImage(image);
    m_loadedFile = path;
    showPreview();
    QString caption = info.fileName();
    // A JPG caption reads like "praia.jpg (640 x 480)"; a BMP shows the name alone.
    if (ext == QLatin1String(".JPG"))
        caption += QStringLiteral(" (%1 x %2)").arg(image.width()).arg(image.height());
    setWindowTitle(caption);
}

// After a file could not be shown, selects the previewed one again, so that list, field and
// preview agree. If none was loaded, or its folder or name is not in the list, nothing stays
// selected and the field shows the mask.
void TImageForm::restoreSelection()
{
    m_restoring = true;
    const QFileInfo loaded(m_loadedFile);
    // The order counts: selectFile also moves the selection, so it runs only once the folder is
    // known to be the same.
    if (m_loadedFile.isEmpty() || cleanFolder(loaded.absolutePath()) != FileListBox1->directory() ||
        !FileListBox1->selectFile(loaded.fileName())) {
        FileListBox1->clearSelection();
        FileListBox1->setCurrentRow(-1);
        FileEdit->setText(FileListBox1->mask());
    } else {
        FileEdit->setText(loaded.fileName());
    }
    m_restoring = false;
}

void TImageForm::showPreview()
{
    if (m_picture.isNull()) {
        Image1->clear();
        return;
    }
    // Fits the picture inside the label's frame and keeps its proportions; smaller pictures are
    // enlarged. The scaling starts from the full picture and m_picture stays untouched for the
    // enlarged view.
    Image1->setPixmap(m_picture.scaled(Image1->contentsRect().size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void TImageForm::BTAmpliaClick()
{
    TViewForm view(this);
    // The full-size picture is handed over, not the scaled preview. Before a first load it is
    // null, and the view opens empty.
    view.setPicture(m_picture);
    view.setWindowTitle(windowTitle());
    ShowModal(&view);
}

void TImageForm::BTGravaClick()
{
    // Leaves the cancel mark unset, which is how escolheFoto knows to return the selected file.
    accept();
}

void TImageForm::BTFecClick()
{
    // The mark, not the dialog's result, is what escolheFoto tests, so it has to be set before
    // closing.
    m_cancelMark = mrCancel;
    BTFec->setProperty("ModalResult", m_cancelMark);
    done(mrCancel);
}

// Runs the chooser and returns nothing when the user gave up. Otherwise it returns the selected
// path, which is an empty string when no file is selected, so callers have two cases to tell
// apart.
std::optional<QString> TImageForm::escolheFoto(QWidget *parent)
{
    TImageForm form(parent);
    ShowModal(&form);
    if (form.cancelMark() == mrCancel)
        return std::nullopt;
    return form.FileListBox1->fileName();
}

// --- TViewForm -------------------------------------------------------------------------

TViewForm::TViewForm(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ViewForm"));
    setWindowTitle(QStringLiteral("View Form"));
    // No title-bar buttons: "&Fechar" closes it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setAlignment(Qt::AlignCenter);
    // The label keeps its own size instead of being stretched to the view, which is what makes
    // scroll bars appear for large pictures.
    ScrollBox1->setWidgetResizable(false);
    ScrollBox1->setBackgroundRole(QPalette::Dark);
    // Created without a parent because setWidget below gives the label to the scroll area, which
    // then deletes it.
    Image1 = new QLabel;
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->resize(0, 0);
    ScrollBox1->setWidget(Image1);

    BTFec = new QPushButton(QStringLiteral("&Fechar"), this);
    BTFec->setObjectName(QStringLiteral("BTFec"));
    BTFec->setAutoDefault(false);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ScrollBox1, 1);
    layout->addWidget(BTFec, 0, Qt::AlignRight);

    connect(BTFec, &QPushButton::clicked, this, &TViewForm::BTFecClick);
    setFixedSize(640, 480);
}

void TViewForm::setPicture(const QPixmap &picture)
{
    m_picture = picture;
    Image1->setPixmap(picture);
    // The scroll area does not size the label, so this must follow each new picture; otherwise it
    // would stay at 0 x 0 and show nothing.
    Image1->resize(picture.isNull() ? QSize(0, 0) : picture.size());
    // The window fits the picture, up to most of the screen; larger pictures scroll.
    QSize wanted(640, 480);
    if (!picture.isNull()) {
        // Takes 90% of the usable screen, or of 1280 x 800 when no screen is known. On a 1920
        // pixel wide area a 4000 pixel wide picture stops at 1728 and scrolls, while a 100 pixel
        // wide one gets the minimum of 320.
        const QSize available = (screen() ? screen()->availableGeometry().size() : QSize(1280, 800)) * 0.9;
        const int frame = 2 * ScrollBox1->frameWidth();
        // Height needed besides the picture: the button, the layout's gaps and a margin.
        const int chrome = BTFec->sizeHint().height() + 3 * layout()->spacing() + 24;
        wanted = QSize(std::clamp(picture.width() + frame + 24, 320, available.width()),
                       std::clamp(picture.height() + frame + chrome, 240, available.height()));
    }
    // Replaces the fixed size set by the constructor; the user still cannot resize the window.
    setFixedSize(wanted);
}

void TViewForm::BTFecClick()
{
    close();
}

} // namespace zuzaz
