#include "SegundoBancoSEFIP.h"

#include "statutory/ValoresLidos.h"
#include "statutory/TabelaSEFIP.h"

#include "platform/db/FbConnection.h"
#include "platform/ui/Prompter.h"

#include <QHash>

namespace zuzaz {

namespace {

using lido::texto;
using lido::valor;

QVariant talvez(const QString &s)
{
    return s.isEmpty() ? QVariant() : QVariant(s);
}

QVariant data(const QDate &d)
{
    return d.isValid() ? QVariant(d) : QVariant();
}

} // namespace

std::vector<FolhaSegundoBanco> FolhaSegundoBancoSEFIP(db::Connection &segundo, const QString &mesAno)
{
    const auto r = segundo.execute(
        QStringLiteral("SELECT G.MATFUN, G.EMPRESA, F.NOME, F.PIS, F.CODCAT, F.CTPS, F.SERIE, F.CODOCO, G.FUNCAO, "
                       "F.ADMISSAO, F.DATAFGTS, F.DNASCTO, F.RECFGTS, G.BASFGTS, G.BASINSS, G.INSS, G.SALFAM, G.SALMAT "
                       "FROM FOLGERAL G LEFT JOIN FUNCIONARIOS F ON F.CODIGO = G.MATFUN AND F.EMP = G.EMPRESA "
                       "WHERE G.MESANO = ? ORDER BY G.MATFUN, G.EMPRESA"),
        {mesAno});
    std::vector<FolhaSegundoBanco> lista;
    lista.reserve(r.rows.size());
    for (const auto &row : r.rows) {
        FolhaSegundoBanco f;
        f.matfun = row[0].toInt();
        f.empresa = row[1].toInt();
        f.nome = texto(row[2]);
        // The PIS as the competence's rows key it: without the punctuation a clerk may have typed.
        f.pis = texto(row[3]).remove(QLatin1Char('.')).remove(QLatin1Char('-')).remove(QLatin1Char(' '));
        f.codcat = texto(row[4]);
        f.ctps = texto(row[5]);
        f.serie = texto(row[6]);
        f.codoco = texto(row[7]);
        f.funcao = texto(row[8]);
        f.admissao = row[9].toDate();
        f.dataFgts = row[10].toDate();
        f.nascimento = row[11].toDate();
        f.recFgts = row[12].toInt();
        f.basFgts = valor(row[13]);
        f.basInss = valor(row[14]);
        f.inss = valor(row[15]);
        f.salFam = valor(row[16]);
        f.salMat = valor(row[17]);
        lista.push_back(f);
    }
    return lista;
}

int ImportaSegundoBancoSEFIP(db::Connection &principal, const std::vector<FolhaSegundoBanco> &folha, int empresa,
                             int tabelaSalarios, int mes, int ano)
{
    const QString mesAno = MesAnoSEFIP(mes, ano);
    QHash<QString, QString> presentes;  // PIS -> name of the competence's rows
    for (const auto &row : principal
                               .execute(QStringLiteral("SELECT NUMPIS, NOME FROM SEFIP WHERE MESANO = ? AND EMPRESA = ? "
                                                       "AND NUMPIS IS NOT NULL"),
                                        {mesAno, empresa})
                               .rows)
        presentes.insert(texto(row[0]), texto(row[1]));
    for (const FolhaSegundoBanco &f : folha) {
        if (f.pis.isEmpty() || !presentes.contains(f.pis))
            continue;
        ShowMessage(QStringLiteral("O funcionário ") + QString::number(f.matfun) + QStringLiteral(" - ") + f.nome +
                    QStringLiteral(" (PIS ") + f.pis + QStringLiteral(") já está no SEFIP de ") + mesAno.left(2) +
                    QStringLiteral("/") + mesAno.mid(2) + QStringLiteral(". Nada foi importado."));
        return 0;
    }
    QHash<QString, QString> cbo;  // job code -> CBO in the company's salary table
    for (const auto &row : principal
                               .execute(QStringLiteral("SELECT CODIGO, CODCBO FROM CARGOSSALARIOS WHERE EMPRESA = ? "
                                                       "AND TABELA = ?"),
                                        {empresa, tabelaSalarios})
                               .rows)
        cbo.insert(texto(row[0]), texto(row[1]));

    db::TransactionScope transacao(principal);
    for (const FolhaSegundoBanco &f : folha) {
        const bool recolhe = !f.pis.isEmpty() && f.recFgts != 1;
        principal.execute(
            QStringLiteral("INSERT INTO SEFIP (MESANO, EMPRESA, CODIGO, STATUS, NUMPIS, CODCAT, ADMISSAO, CTPS, "
                           "DATAFGTS, DNASCTO, NOME, SERIE, CODOCO, BASFGTS_FOL, BASINSS_FOL, INSS_FOL, FUNCAO, "
                           "CBOSEFIP, ADIDEC_FOL, SALFAM, SALMAT, REC_FGTS) "
                           "VALUES (?, ?, ?, 'P', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?)"),
            {mesAno, empresa, f.matfun, talvez(f.pis), talvez(f.codcat), data(f.admissao), talvez(f.ctps),
             data(f.dataFgts), data(f.nascimento), talvez(f.nome.left(50)), talvez(f.serie), talvez(f.codoco),
             QVariant::fromValue(f.basFgts), QVariant::fromValue(f.basInss), QVariant::fromValue(f.inss),
             talvez(f.funcao), talvez(cbo.value(f.funcao)),
             QVariant::fromValue(mes <= 12 ? f.salFam : Currency()), QVariant::fromValue(f.salMat),
             recolhe ? QStringLiteral("Sim") : QStringLiteral("Não")});
    }
    transacao.commit();
    return int(folha.size());
}

} // namespace zuzaz
