#pragma once

// dBase fixtures for the tests, written with shapelib's own DBFCreate: each value is
// put as raw bytes (padded by the library), so a test can store a code page's bytes,
// a control character or a number that is not one.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <shapefil.h>

#include <utility>
#include <vector>

namespace zuzaz::test {

struct CampoDbf {
    const char *nome;
    char tipo;  // 'C', 'N', 'D', 'L'
    int largura;
    int decimais = 0;
};

// Creates the table with the fields and rows (bytes in the field order), its header
// naming the code page (shapelib's "LDID/n": 2 is DOS 850, 3 Windows-1252). Rows in
// `apagados` (indexes) are marked deleted.
inline bool CriaDbf(const QString &caminho, const std::vector<CampoDbf> &campos,
                    const std::vector<std::vector<QByteArray>> &linhas, const char *codigoPagina = "LDID/2",
                    const std::vector<int> &apagados = {})
{
    DBFHandle h = DBFCreateEx(QFile::encodeName(caminho).constData(), codigoPagina);
    if (!h)
        return false;
    for (const CampoDbf &c : campos)
        if (DBFAddNativeFieldType(h, c.nome, c.tipo, c.largura, c.decimais) < 0) {
            DBFClose(h);
            return false;
        }
    for (size_t r = 0; r < linhas.size(); ++r) {
        for (size_t i = 0; i < campos.size() && i < linhas[r].size(); ++i) {
            QByteArray v = linhas[r][i];
            v.append('\0');
            DBFWriteAttributeDirectly(h, int(r), int(i), v.data());
        }
        for (size_t i = linhas[r].size(); i < campos.size(); ++i)
            DBFWriteAttributeDirectly(h, int(r), int(i), const_cast<char *>(""));
    }
    for (int a : apagados)
        DBFMarkRecordDeleted(h, a, 1);
    DBFClose(h);
    // shapelib names the file "<base>.dbf" whatever the extension asked for: the
    // fixture gets the exact name (DOS files come in any case).
    const int ponto = caminho.lastIndexOf(QLatin1Char('.'));
    const QString criado = (ponto > caminho.lastIndexOf(QLatin1Char('/')) ? caminho.left(ponto) : caminho)
        + QStringLiteral(".dbf");
    if (criado != caminho) {
        QFile::remove(caminho);
        return QFile::rename(criado, caminho);
    }
    return true;
}

} // namespace zuzaz::test
