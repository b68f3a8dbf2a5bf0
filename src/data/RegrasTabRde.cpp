#include "RegrasTabRde.h"

#include "RotinasTexto.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/FbConnection.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace zuzaz {

namespace {

// The number of a three-digit code; -1 when it is not a number.
int numeroCodigo(const QString &codigo)
{
    bool ok = false;
    const int n = codigo.trimmed().toInt(&ok);
    return ok ? n : -1;
}

} // namespace

QString ProximoCodigoRde(db::Connection &conexao, TipoCodigoRde tipo)
{
    const bool rem = tipo == TipoCodigoRde::Remuneracao;
    // The codes a clerk may create: 151-500 earnings, 551-999 deductions (501-550 are the
    // system's, and CODIGO holds three digits).
    const int primeiro = rem ? 151 : 551;
    const int ultimo = rem ? 500 : 999;
    const auto r = conexao.execute(
        QStringLiteral("select distinct codigo from tabremdesc where codigo between ? and ?"),
        {StrZero(primeiro, 3), StrZero(ultimo, 3)});
    std::vector<bool> usado(std::size_t(ultimo - primeiro + 1), false);
    int maior = primeiro - 1;
    for (const auto &l : r.rows) {
        const int n = numeroCodigo(l[0].toString());
        if (n < primeiro || n > ultimo)
            continue;
        usado[std::size_t(n - primeiro)] = true;
        maior = std::max(maior, n);
    }
    if (maior < ultimo)
        return StrZero(maior + 1, 3);
    // The greatest is the last of the range: the first code left free below it.
    for (int n = primeiro; n <= ultimo; ++n)
        if (!usado[std::size_t(n - primeiro)])
            return StrZero(n, 3);
    return QString();
}

bool CodigoReservadoSistema(const QString &codigo)
{
    const QString c = codigo.trimmed();
    return c < QLatin1String("151") || (c > QLatin1String("500") && c < QLatin1String("550"));
}

RecusaSalvarRde VerificaSalvarRde(const QString &codigo, const QString &rsr, const QString &codRef, bool incluindo,
                                  int nivelUsuario)
{
    if (rsr.trimmed() == QLatin1String("S") && codRef.trimmed().isEmpty())
        return RecusaSalvarRde::FaltaCodigoDsr;
    if (incluindo && nivelUsuario != 9 && CodigoReservadoSistema(codigo))
        return RecusaSalvarRde::CodigoSistema;
    return RecusaSalvarRde::Nenhuma;
}

void AplicaRegrasSalvarRde(ClientDataSet &tabRde, bool incluindo, int empresa)
{
    const QString codigo = tabRde.fieldByName(QStringLiteral("CODIGO")).asString().trimmed();
    if (codigo == QLatin1String("110") || codigo == QLatin1String("125")) {
        tabRde.fieldByName(QStringLiteral("DECIMO")).setAsString(QStringLiteral("S"));
        tabRde.fieldByName(QStringLiteral("FERIAS")).setAsString(QStringLiteral("S"));
    }
    if (tabRde.fieldByName(QStringLiteral("RSR")).asString().trimmed() != QLatin1String("S"))
        tabRde.fieldByName(QStringLiteral("COD_REF")).clear();
    if (incluindo) {
        tabRde.fieldByName(QStringLiteral("ES1010_15")).setAsString(QStringLiteral("GA0001"));
        tabRde.fieldByName(QStringLiteral("ES1010_14")).setAsString(codigo);
    }
    tabRde.fieldByName(QStringLiteral("EMPRESA")).setAsInteger(empresa);
}

bool CodigoEmLancamentoManual(db::Connection &conexao, int empresa, const QString &codigo)
{
    const auto r = conexao.execute(
        QStringLiteral("select count(*) from rdemes where codrde = ? and tipo = 1 and empresa = ?"), {codigo, empresa});
    return !r.rows.empty() && r.rows[0][0].toInt() > 0;
}

QString TipoCodigoFormula(const QString &codigo)
{
    return codigo.trimmed() > QLatin1String("500") ? QStringLiteral("D") : QStringLiteral("R");
}

bool CodigoPermitidoNaFormula(db::Connection &conexao, const QString &codigo)
{
    if (codigo.trimmed() == QLatin1String("101"))
        return true;
    const auto r = conexao.execute(QStringLiteral("select count(*) from rdefixas where codrde = ?"), {codigo});
    return !r.rows.empty() && r.rows[0][0].toInt() > 0;
}

bool TipoOutroSistemaCompativel(const QString &nossoCodigo, const QString &tipoRde)
{
    const QString tipo = tipoRde.trimmed();
    if (nossoCodigo.trimmed() < QLatin1String("501"))
        return tipo == QLatin1String("P");
    return tipo == QLatin1String("D");
}

QString FiltroOutrosSistemas(int opcao)
{
    switch (opcao) {
    case 1:
        return QStringLiteral("NOSSOCOD IS NOT NULL OR (NOSSOCOD <> ' ')");
    case 2:
        return QStringLiteral("NOSSOCOD IS NULL OR (NOSSOCOD = ' ')");
    }
    return QString();
}

bool ContaProtegida(const QString &conta)
{
    return conta.left(5) == QLatin1String("00000");
}

bool ContaExiste(db::Connection &conexao, const QString &conta)
{
    const auto r = conexao.execute(QStringLiteral("select count(*) from plano_contas where contas = ?"), {conta});
    return !r.rows.empty() && r.rows[0][0].toInt() > 0;
}

QString ItemAssociadoOutroSistema(db::Connection &conexao, int empresa, const QVariant &codOutro)
{
    if (!codOutro.isValid() || codOutro.isNull())
        return QString();
    const auto r = conexao.execute(
        QStringLiteral("select descricao from tabremdesc where cod_terceiro = ? and empresa = ?"), {codOutro, empresa});
    if (r.rows.empty())
        return QString();
    const QString descricao = r.rows[0][0].toString();
    return descricao.isNull() ? QStringLiteral("") : descricao;
}

ResultadoAssociacao AssociaOutroSistema(db::Connection &conexao, int empresa, ClientDataSet &outros,
                                        ClientDataSet &tabRde, ClientDataSet &dePara)
{
    ResultadoAssociacao resultado;
    const QVariant codOutro = outros.fieldByName(QStringLiteral("COD_OUTRO")).value();
    const QString jaAssociado = ItemAssociadoOutroSistema(conexao, empresa, codOutro);
    if (!jaAssociado.isNull()) {
        resultado.recusa = RecusaAssociacao::JaAssociado;
        resultado.itemAssociado = jaAssociado;
        return resultado;
    }
    const QString nossoCodigo = tabRde.fieldByName(QStringLiteral("CODIGO")).asString().trimmed();
    const QString nossaDescricao = tabRde.fieldByName(QStringLiteral("DESCRICAO")).asString();
    const QString tipoRde = outros.fieldByName(QStringLiteral("TIPORDE")).asString().trimmed();
    if (!TipoOutroSistemaCompativel(nossoCodigo, tipoRde)) {
        resultado.recusa = RecusaAssociacao::TiposDivergem;
        return resultado;
    }

    outros.edit();
    outros.fieldByName(QStringLiteral("NOSSOCOD")).setAsString(nossoCodigo);
    outros.fieldByName(QStringLiteral("NOSSADESC")).setAsString(nossaDescricao);
    if (tipoRde.isEmpty())
        outros.fieldByName(QStringLiteral("TIPORDE")).setAsString(QStringLiteral("0"));
    outros.post();
    outros.applyUpdates(0);

    tabRde.edit();
    tabRde.fieldByName(QStringLiteral("COD_TERCEIRO")).setValue(codOutro);
    tabRde.post();
    tabRde.applyUpdates(0);

    const QString codOut = codOutro.toString();
    if (dePara.locate(QStringLiteral("COD_OUT"), {codOut}))
        dePara.edit();
    else {
        dePara.append();
        dePara.fieldByName(QStringLiteral("COD_OUT")).setAsString(codOut);
    }
    dePara.fieldByName(QStringLiteral("DESC_OUT")).setAsString(outros.fieldByName(QStringLiteral("DESCRICAO")).asString());
    dePara.fieldByName(QStringLiteral("NOSSA_DESC")).setAsString(nossaDescricao);
    dePara.fieldByName(QStringLiteral("NOSSO_COD")).setAsString(nossoCodigo);
    dePara.fieldByName(QStringLiteral("TIPOLAN")).setAsInteger(tipoRde == QLatin1String("D") ? 1 : 0);
    dePara.post();
    dePara.applyUpdates(0);
    dePara.refresh();
    return resultado;
}

void VinculaCampoRescisao(db::Connection &conexao, ClientDataSet &tabRde, ClientDataSet &campos)
{
    const QString codigo = tabRde.fieldByName(QStringLiteral("CODIGO")).asString().trimmed();
    const QString codRes = campos.fieldByName(QStringLiteral("CODRES")).asString();
    tabRde.edit();
    tabRde.fieldByName(QStringLiteral("CODRES")).setAsString(codRes);
    tabRde.post();
    tabRde.applyUpdates(0);
    campos.edit();
    campos.fieldByName(QStringLiteral("CODRDE")).setAsString(codigo);
    campos.post();
    campos.applyUpdates(0);
    conexao.execute(QStringLiteral("update rescisoes_direitos set rescisoes_direitos.codrde = ? "
                                   "where rescisoes_direitos.codres = ?"),
                    {codigo, codRes});
}

QString DescricaoIncidencia(db::Connection &conexao, const QString &codigo, const QString &sigla)
{
    if (codigo.trimmed().isEmpty())
        return QString();
    const auto r = conexao.execute(
        QStringLiteral("SELECT INCID_DESC FROM TAB_INCIDENCIAS WHERE INCID_COD = ? and incid_sigla = ?"),
        {codigo, sigla});
    return r.rows.empty() ? QString() : r.rows[0][0].toString();
}

int AtualizaRubricasEsocial(db::Connection &conexao, ClientDataSet &tabRde)
{
    static const char *const colunas[] = {"ES1010_14", "ES1010_15", "ES1010_20", "ES1010_22", "ES1010_23",
                                          "ES1010_24", "ES1010_25", "ES1010_26"};
    int copiados = 0;
    tabRde.disableControls();
    struct Reabilita {
        ClientDataSet &cds;
        ~Reabilita() { cds.enableControls(); }
    } reabilita{tabRde};
    tabRde.first();
    while (!tabRde.eof()) {
        const QString codigo = tabRde.fieldByName(QStringLiteral("CODIGO")).asString().trimmed();
        const auto r = conexao.execute(QStringLiteral("select ES1010_14, ES1010_15, ES1010_20, ES1010_22, ES1010_23, "
                                                      "ES1010_24, ES1010_25, ES1010_26 from es_1010 where codrde = ?"),
                                       {codigo});
        if (r.rows.size() == 1) {
            tabRde.edit();
            for (size_t i = 0; i < std::size(colunas); ++i)
                tabRde.fieldByName(QString::fromLatin1(colunas[i])).setValue(r.rows[0][i]);
            tabRde.post();
            tabRde.applyUpdates(0);
            ++copiados;
        }
        tabRde.next();
    }
    return copiados;
}

} // namespace zuzaz
