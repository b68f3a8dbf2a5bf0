#include "DBImage.h"

#include "platform/textfile/TextFile.h"

#include "platform/dataset/ClientDataSet.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QPixmap>

namespace zuzaz {

namespace {

bool isJpeg(const QByteArray &data)
{
    return data.size() > 3 && uchar(data[0]) == 0xFF && uchar(data[1]) == 0xD8 && uchar(data[2]) == 0xFF;
}

} // namespace

DBImage::DBImage(QWidget *parent) : QLabel(parent), m_link(this)
{
    setAlignment(Qt::AlignCenter);
    setFrameShape(QFrame::StyledPanel);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_link.onDataChange = [this] { showField(); };
}

DBImage::DBImage(DataSource *source, const QString &fieldName, QWidget *parent) : DBImage(parent)
{
    m_link.setDataField(fieldName);
    m_link.setDataSource(source);
}

void DBImage::setStretch(bool on)
{
    m_stretch = on;
    showScaled();
}

void DBImage::showField()
{
    m_image = QImage();
    if (Field *f = field(); f && !f->isNull())
        m_image = QImage::fromData(f->value().toByteArray());
    showScaled();
}

void DBImage::showScaled()
{
    if (m_image.isNull()) {
        clear();
        return;
    }
    const QSize box = contentsRect().size();
    if (box.isEmpty())
        return;
    const QImage scaled = m_image.scaled(box, m_stretch ? Qt::IgnoreAspectRatio : Qt::KeepAspectRatio,
                                         Qt::SmoothTransformation);
    setPixmap(QPixmap::fromImage(scaled));
}

void DBImage::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    showScaled();
}

QByteArray DBImage::toJpeg(const QByteArray &data)
{
    if (isJpeg(data) && !QImage::fromData(data).isNull())
        return data;
    const QImage image = QImage::fromData(data);
    if (image.isNull())
        throw DataSetError(QStringLiteral("O arquivo não contém uma imagem válida."));
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "JPG", 90))
        throw DataSetError(QStringLiteral("Não foi possível converter a imagem em JPEG."));
    return jpeg;
}

void DBImage::store(const QByteArray &jpeg)
{
    Field *f = field();
    if (!f)
        throw DataSetError(QStringLiteral("O campo '%1' não está aberto.").arg(dataField()));
    m_link.edit();
    f->setValue(jpeg);
}

QPixmap carregaImagem(const QString &caminho, QString *motivo)
{
    QString erro;
    const std::optional<QByteArray> lido = textfile::leArquivo(caminho, textfile::LimiteImagem, &erro);
    QPixmap imagem;
    if (lido)
        imagem.loadFromData(*lido);
    if (motivo)
        *motivo = erro.isEmpty() ? QString() : QStringLiteral(": ") + erro;
    return imagem;
}

void DBImage::loadFromFile(const QString &path)
{
    QString motivo;
    const std::optional<QByteArray> lido = textfile::leArquivo(path, textfile::LimiteImagem, &motivo);
    if (!lido)
        throw DataSetError(
            QStringLiteral("Não foi possível ler o arquivo '%1': %2").arg(QFileInfo(path).fileName(), motivo));
    const QByteArray &data = *lido;
    QByteArray jpeg;
    try {
        jpeg = toJpeg(data);
    } catch (const DataSetError &) {
        throw DataSetError(
            QStringLiteral("O arquivo '%1' não contém uma imagem válida.").arg(QFileInfo(path).fileName()));
    }
    store(jpeg);
}

void DBImage::loadFromData(const QByteArray &data)
{
    store(toJpeg(data));
}

void DBImage::clearPicture()
{
    Field *f = field();
    if (!f)
        return;
    m_link.edit();
    f->clear();
}

} // namespace zuzaz
