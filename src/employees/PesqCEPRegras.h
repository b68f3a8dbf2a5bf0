#pragma once

#include <QString>
#include <optional>

namespace zuzaz {

// The postal-code database as the "BCOCEP" line of the client-database list names it.
struct BancoCep {
    QString host;   // columns 25-39
    QString senha;  // columns 56-66, as read
    QString pasta;  // columns 73-92, as read
};

// Reads "CONFVELMO.TXT" line by line, its last line included (this reader does not
// follow the read-ahead rule of the client chooser). Every line whose columns 1-6 are
// "BCOCEP" replaces what an earlier one gave; with none the fields stay empty.
// nullopt when the file does not exist.
std::optional<BancoCep> leBancoCep(const QString &arquivo);

// The connection's DATABASE: the trimmed host, ":", the folder as read and "\CEP.FDB".
QString caminhoBancoCep(const BancoCep &banco);

// A postal code of eight digits shown with the mask "00000-000"; anything else as it is.
QString formataCep(const QString &cep);

// The searches of the look-up, every value bound: the city search lists the state's
// streets of localities starting with :CIDADE; the district search, those of districts
// starting with :BAIRRO inside the locality :LOCALIDADE. Both by postal code.
inline const QString SqlCepPorCidade =
    QStringLiteral("SELECT * FROM CEP WHERE LOC_NO LIKE :CIDADE AND UFE_SG = :UF ORDER BY CEP");
inline const QString SqlCepPorBairro = QStringLiteral(
    "SELECT * FROM CEP WHERE BAI_NO LIKE :BAIRRO AND UFE_SG = :UF AND LOC_NO = :LOCALIDADE ORDER BY CEP");

inline const QString TextoSemBancoCep = QStringLiteral("Não foi possivel conectar o banco  de dados de CEP");

} // namespace zuzaz
