#include "ByteUnico.h"

namespace zuzaz::byteunico {

QString decode(const QByteArray &bytes, const Tabela &tabela)
{
    QString out;
    out.resize(bytes.size());
    QChar *dst = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        dst[i] = QChar(tabela[static_cast<unsigned char>(bytes[i])]);
    return out;
}

} // namespace zuzaz::byteunico
