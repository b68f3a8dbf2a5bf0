// The picture chooser: masks, the preview and its caption, the refusal of metafiles,
// the file-name field, the enlarged view and what the caller receives.
#include "app/ImageWin.h"

#include "platform/ui/Prompter.h"
#include "support/ScriptedPrompter.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zuzaz;

namespace {

struct MaskCase {
    const char *name;
    const char *file;
    bool listed;
};

class MaskTest : public ::testing::TestWithParam<MaskCase> {};

TEST_P(MaskTest, PhotoMaskIgnoresLetterCase)
{
    EXPECT_EQ(casaMascara(QString::fromUtf8(GetParam().file), TImageForm::MascaraFotos), GetParam().listed);
}

INSTANTIATE_TEST_SUITE_P(
    Masks, MaskTest,
    ::testing::Values(MaskCase{"lower_jpg", "foto.jpg", true}, MaskCase{"upper_jpg", "FOTO.JPG", true},
                      MaskCase{"mixed_bmp", "Logo.Bmp", true}, MaskCase{"icon", "icone.ico", true},
                      MaskCase{"metafile", "desenho.WMF", true}, MaskCase{"four_letter_jpeg", "foto.jpeg", false},
                      MaskCase{"png", "foto.png", false}, MaskCase{"no_extension", "jpg", false},
                      MaskCase{"enhanced_metafile_not_in_mask", "desenho.emf", false}),
    [](const ::testing::TestParamInfo<MaskCase> &info) { return std::string(info.param.name); });

TEST(MaskTest, StarDotStarTakesNamesWithoutExtension)
{
    EXPECT_TRUE(casaMascara(QStringLiteral("LEIAME"), QStringLiteral("*.*")));
    EXPECT_TRUE(casaMascara(QStringLiteral("a.txt"), QStringLiteral("*.TXT")));
}

void writeImage(const QString &path, int width, int height, const char *format, QColor color)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    ASSERT_TRUE(image.save(path, format)) << path.toStdString();
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// An install root with a "Fotos" folder of pictures, metafiles and other files.
class PictureChooserTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        m_previousHome = qgetenv("VELMO_HOME");
        qputenv("VELMO_HOME", m_root.path().toUtf8());
        QDir(m_root.path()).mkpath(QStringLiteral("Fotos/Antigas"));
        fotos = m_root.path() + QStringLiteral("/Fotos");
        writeImage(fotos + QStringLiteral("/foto.jpg"), 640, 480, "JPG", Qt::darkCyan);
        writeImage(fotos + QStringLiteral("/logo.BMP"), 120, 60, "BMP", Qt::darkRed);
        writeImage(fotos + QStringLiteral("/grande.jpeg"), 50, 50, "JPG", Qt::yellow);
        writeImage(fotos + QStringLiteral("/icone.ico"), 32, 32, "ICO", Qt::green);
        writeBytes(fotos + QStringLiteral("/desenho.wmf"), QByteArray::fromHex("d7cdc69a0000") + QByteArray(64, 'x'));
        writeBytes(fotos + QStringLiteral("/quebrada.jpg"), QByteArray("isto não é uma foto"));
        writeBytes(fotos + QStringLiteral("/leiame.txt"), QByteArray("texto"));
    }

    void TearDown() override
    {
        if (m_previousHome.isNull())
            qunsetenv("VELMO_HOME");
        else
            qputenv("VELMO_HOME", m_previousHome);
    }

    QStringList listed(const TImageForm &form) const
    {
        QStringList names;
        for (int i = 0; i < form.FileListBox1->count(); ++i)
            names << form.FileListBox1->item(i)->text();
        return names;
    }

    static void click(TImageForm &form, const QString &name)
    {
        ASSERT_TRUE(form.FileListBox1->selectFile(name)) << name.toStdString();
    }

    static void typeAndEnter(TImageForm &form, const QString &text)
    {
        form.FileEdit->setText(text);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(form.FileEdit, &press);
    }

    QString root() const { return QDir::cleanPath(m_root.path()); }

    QString fotos;
    test::ScopedPrompter prompter;

private:
    QTemporaryDir m_root;
    QByteArray m_previousHome;
};

TEST_F(PictureChooserTest, OpensOnTheInstallRootWithThePhotoMask)
{
    TImageForm form;
    form.show();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Image Viewer"));
    EXPECT_EQ(form.DirectoryListBox1->directory(), root());
    EXPECT_EQ(form.DriveComboBox1->drive(), root());
    EXPECT_EQ(form.FileEdit->text(), QStringLiteral("*.bmp;*.ico;*.wmf;*.JPG"));
    EXPECT_EQ(form.FileListBox1->mask(), TImageForm::MascaraFotos);
    EXPECT_EQ(form.focusWidget(), form.FileEdit);
    EXPECT_TRUE(form.FileListBox1->fileName().isEmpty());
    EXPECT_EQ(form.cancelMark(), 0);
}

TEST_F(PictureChooserTest, FolderListDrivesTheFileList)
{
    TImageForm form;
    form.show();
    form.DirectoryListBox1->setDirectory(fotos);
    EXPECT_EQ(form.FileListBox1->directory(), fotos);
    // Masks match without regard to case; .jpeg and .txt stay out.
    EXPECT_EQ(listed(form), (QStringList{QStringLiteral("desenho.wmf"), QStringLiteral("foto.jpg"),
                                         QStringLiteral("icone.ico"), QStringLiteral("logo.BMP"),
                                         QStringLiteral("quebrada.jpg")}));
    // The folder list shows the way down from the root and the sub-folders.
    QStringList folders;
    for (int i = 0; i < form.DirectoryListBox1->count(); ++i)
        folders << form.DirectoryListBox1->item(i)->data(Qt::UserRole).toString();
    EXPECT_EQ(folders, (QStringList{root(), fotos, fotos + QStringLiteral("/Antigas")}));
}

TEST_F(PictureChooserTest, JpgCaptionCarriesItsSizeAndBitmapCaptionItsNameAlone)
{
    TImageForm form;
    form.show();
    form.setFolder(fotos);

    click(form, QStringLiteral("foto.jpg"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("foto.jpg (640 x 480)"));
    EXPECT_EQ(form.picture().size(), QSize(640, 480));
    EXPECT_EQ(form.FileEdit->text(), QStringLiteral("foto.jpg"));
    EXPECT_FALSE(form.Image1->pixmap().isNull());
    EXPECT_EQ(form.FileListBox1->fileName(), fotos + QStringLiteral("/foto.jpg"));

    click(form, QStringLiteral("logo.BMP"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("logo.BMP"));
    EXPECT_EQ(form.picture().size(), QSize(120, 60));
    EXPECT_TRUE(prompter->messages().isEmpty());
}

TEST_F(PictureChooserTest, IconAndFourLetterExtensionLeaveThePreviewAlone)
{
    TImageForm form;
    form.show();
    form.setFolder(fotos);
    click(form, QStringLiteral("foto.jpg"));
    const qint64 shown = form.picture().cacheKey();

    click(form, QStringLiteral("icone.ico"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("foto.jpg (640 x 480)"));
    EXPECT_EQ(form.picture().cacheKey(), shown);

    typeAndEnter(form, QStringLiteral("*.*"));
    click(form, QStringLiteral("grande.jpeg"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("foto.jpg (640 x 480)"));
    EXPECT_EQ(form.picture().cacheKey(), shown);
    EXPECT_TRUE(prompter->messages().isEmpty());
}

TEST_F(PictureChooserTest, MetafileIsRefusedAndTheSelectionGoesBackToThePreviewedPhoto)
{
    TImageForm form;
    form.show();
    form.setFolder(fotos);
    click(form, QStringLiteral("foto.jpg"));

    click(form, QStringLiteral("desenho.wmf"));
    ASSERT_EQ(prompter->messages(), QStringList{TImageForm::TextoMetaArquivo});
    EXPECT_EQ(form.windowTitle(), QStringLiteral("foto.jpg (640 x 480)"));
    EXPECT_EQ(form.FileListBox1->fileName(), fotos + QStringLiteral("/foto.jpg"));

    // With nothing previewed yet, the refused file is not left selected for the caller.
    TImageForm fresh;
    fresh.show();
    fresh.setFolder(fotos);
    click(fresh, QStringLiteral("desenho.wmf"));
    EXPECT_EQ(prompter->messages().size(), 2);
    EXPECT_TRUE(fresh.FileListBox1->fileName().isEmpty());
    EXPECT_EQ(fresh.windowTitle(), QStringLiteral("Image Viewer"));
}

TEST_F(PictureChooserTest, UnreadablePhotoIsReportedAndThePreviewKept)
{
    TImageForm form;
    form.show();
    form.setFolder(fotos);
    click(form, QStringLiteral("logo.BMP"));
    click(form, QStringLiteral("quebrada.jpg"));
    ASSERT_EQ(prompter->messages().size(), 1);
    EXPECT_TRUE(prompter->messages().first().startsWith(QStringLiteral("Não foi possível ler a foto")));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("logo.BMP"));
    EXPECT_EQ(form.FileListBox1->fileName(), fotos + QStringLiteral("/logo.BMP"));
}

TEST_F(PictureChooserTest, EnterInTheFileNameFieldAppliesFolderAndMask)
{
    TImageForm form;
    form.show();

    typeAndEnter(form, QStringLiteral("Fotos"));
    EXPECT_EQ(form.DirectoryListBox1->directory(), fotos);
    EXPECT_TRUE(form.isVisible());  // the key went no further

    typeAndEnter(form, QStringLiteral("C:\\Velmo\\Fotos\\*.txt"));
    EXPECT_EQ(form.DirectoryListBox1->directory(), fotos);
    EXPECT_EQ(form.FileListBox1->mask(), QStringLiteral("*.txt"));
    EXPECT_EQ(listed(form), QStringList{QStringLiteral("leiame.txt")});

    typeAndEnter(form, TImageForm::MascaraFotos);
    typeAndEnter(form, QStringLiteral("foto.jpg"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("foto.jpg (640 x 480)"));

    typeAndEnter(form, QStringLiteral("NaoExiste\\*.jpg"));
    EXPECT_EQ(prompter->messages().size(), 1);
    EXPECT_EQ(form.DirectoryListBox1->directory(), fotos);
}

TEST_F(PictureChooserTest, EnlargedViewShowsThePictureAtItsSizeWithTheChoosersCaption)
{
    TImageForm form;
    form.show();
    form.setFolder(fotos);
    click(form, QStringLiteral("foto.jpg"));

    QString caption;
    QSize pictureArea;
    prompter->answerModal([&](QObject *object) {
        auto *view = qobject_cast<TViewForm *>(object);
        EXPECT_NE(view, nullptr);
        if (!view)
            return int(mrCancel);
        caption = view->windowTitle();
        pictureArea = view->ScrollBox1->widget()->size();
        view->BTFec->click();
        return int(mrCancel);
    });
    form.BTAmplia->click();
    EXPECT_EQ(prompter->modalForms(), QStringList{QStringLiteral("ViewForm")});
    EXPECT_EQ(caption, QStringLiteral("foto.jpg (640 x 480)"));
    EXPECT_EQ(pictureArea, QSize(640, 480));
    // Coming back from the enlarged view keeps the folder and the selection.
    form.show();
    EXPECT_EQ(form.FileListBox1->fileName(), fotos + QStringLiteral("/foto.jpg"));
}

TEST_F(PictureChooserTest, EnlargingBeforeAnyPictureShowsAnEmptyViewWithoutScrolling)
{
    TImageForm form;
    form.show();
    int horizontal = -1;
    int vertical = -1;
    bool empty = false;
    prompter->answerModal([&](QObject *object) {
        auto *view = qobject_cast<TViewForm *>(object);
        view->show();
        QApplication::processEvents();
        empty = view->picture().isNull() && view->Image1->pixmap().isNull();
        horizontal = view->ScrollBox1->horizontalScrollBar()->maximum();
        vertical = view->ScrollBox1->verticalScrollBar()->maximum();
        view->BTFec->click();
        return int(mrCancel);
    });
    form.BTAmplia->click();
    EXPECT_TRUE(empty);
    EXPECT_EQ(horizontal, 0);
    EXPECT_EQ(vertical, 0);
}

TEST_F(PictureChooserTest, CallerReceivesThePathUnlessFecharWasPressed)
{
    const QString foto = fotos + QStringLiteral("/foto.jpg");

    // "Gravar No Cadastro" with a photo selected.
    prompter->answerModal([&](QObject *object) {
        auto *form = qobject_cast<TImageForm *>(object);
        form->show();
        form->setFolder(fotos);
        form->FileListBox1->selectFile(QStringLiteral("foto.jpg"));
        form->BTGrava->click();
        return int(mrOk);
    });
    EXPECT_EQ(TImageForm::escolheFoto(), std::optional<QString>(foto));

    // "&Fechar" after choosing: the caller leaves the record alone, whatever was selected.
    prompter->answerModal([&](QObject *object) {
        auto *form = qobject_cast<TImageForm *>(object);
        form->show();
        form->setFolder(fotos);
        form->FileListBox1->selectFile(QStringLiteral("foto.jpg"));
        form->BTFec->click();
        EXPECT_EQ(form->cancelMark(), 2);
        return int(mrCancel);
    });
    EXPECT_EQ(TImageForm::escolheFoto(), std::nullopt);

    // The close box with nothing selected: taken as acceptance, with an empty path.
    prompter->answerModal([&](QObject *object) {
        auto *form = qobject_cast<TImageForm *>(object);
        form->show();
        form->close();
        return int(mrCancel);  // what a dialog closed without a result reports
    });
    EXPECT_EQ(TImageForm::escolheFoto(), std::optional<QString>(QString()));

    // Esc gives up like "&Fechar", not like the close box.
    prompter->answerModal([&](QObject *object) {
        auto *form = qobject_cast<TImageForm *>(object);
        form->show();
        form->setFolder(fotos);
        form->FileListBox1->selectFile(QStringLiteral("foto.jpg"));
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(form, &escape);
        EXPECT_FALSE(form->isVisible());
        return int(mrCancel);
    });
    EXPECT_EQ(TImageForm::escolheFoto(), std::nullopt);
}

} // namespace
