#pragma once

#include "platform/widgets/FieldDataLink.h"

#include <QByteArray>
#include <QImage>
#include <QLabel>

class QPixmap;

namespace zuzaz {

// The picture of a file shown on a screen (an employee's photo): read only when it is a
// regular file of at most textfile::LimiteImagem; a null pixmap otherwise, with the
// reason after ": " in *motivo (empty when the bytes are not a picture).
QPixmap carregaImagem(const QString &caminho, QString *motivo);

class DataSource;
class Field;

// A data-aware picture (the DBImage of the screens) for a binary BLOB field: shows the
// picture the field holds, fitted to the box keeping its proportions (or stretched to
// fill it). Pictures are stored as JPEG: a JPEG file goes in byte for byte, a picture of
// another kind is converted.
class DBImage : public QLabel {
    Q_OBJECT

public:
    explicit DBImage(QWidget *parent = nullptr);
    DBImage(DataSource *source, const QString &fieldName, QWidget *parent = nullptr);

    void setDataSource(DataSource *source) { m_link.setDataSource(source); }
    DataSource *dataSource() const { return m_link.dataSource(); }
    void setDataField(const QString &name) { m_link.setDataField(name); }
    QString dataField() const { return m_link.dataField(); }
    Field *field() const { return m_link.field(); }
    FieldDataLink &dataLink() { return m_link; }

    // Fills the box without keeping the proportions.
    void setStretch(bool on);
    bool stretch() const { return m_stretch; }

    // The picture shown (null when the field is empty or holds no picture).
    QImage picture() const { return m_image; }

    // Stores the picture of a file into the field (the row must be in Edit or Insert).
    // A file that cannot be read as a picture throws DataSetError and leaves the field.
    void loadFromFile(const QString &path);
    // Stores a picture held in memory (any format Qt reads).
    void loadFromData(const QByteArray &data);
    // Empties the field.
    void clearPicture();

    // The JPEG bytes to store for picture data of any readable format; throws
    // DataSetError when the data holds no picture.
    static QByteArray toJpeg(const QByteArray &data);

    // The box's size does not follow the picture: the picture follows the box.
    QSize sizeHint() const override { return QSize(120, 150); }
    QSize minimumSizeHint() const override { return QSize(32, 32); }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void showField();
    void showScaled();
    void store(const QByteArray &jpeg);

    FieldDataLink m_link;
    QImage m_image;
    bool m_stretch = false;
};

} // namespace zuzaz
