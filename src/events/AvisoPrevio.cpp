#include "AvisoPrevio.h"

#include "RegrasRescisao.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/db/FbConnection.h"

namespace zuzaz {

const char *const SqlAvisos =
    "SELECT A.*, F.NOME, F.ADMISSAO, F.CTPS, F.SERIE, C.NOMECARGO "
    "FROM RESCISAO_AVISO A "
    "JOIN FUNCIONARIOS F ON F.CODIGO = A.MATFUN AND F.EMP = A.EMPRESA "
    "LEFT JOIN CARGOSSALARIOS C ON C.CODIGO = F.FUNCAO AND C.EMPRESA = F.EMP AND C.TABELA = :WTAB "
    "WHERE A.EMPRESA = :WEMP AND A.DATA_AVISO BETWEEN :WINI AND :WFIM "
    "ORDER BY A.DATA_AVISO, F.NOME";

AvisoCalculado AvisoPelosAnos(const QDate &dataAviso, int anos, const std::optional<LinhaAvisoDias> &linha,
                              int diasAntesUltimaLinha)
{
    AvisoCalculado a;
    if (!dataAviso.isValid())
        return a;
    if (anos >= 22) {
        a.dias = 90;
        a.diasAntes = diasAntesUltimaLinha;
    } else if (linha) {
        a.dias = linha->dias;
        a.diasAntes = linha->diasAntes;
    }
    a.saida = dataAviso.addDays(a.dias);
    return a;
}

AvisoCalculado CalculaAvisoPrevio(db::Connection &c, const QDate &admissao, const QDate &dataAviso)
{
    const int anos = AnosDeServico(admissao, dataAviso);
    std::optional<LinhaAvisoDias> linha;
    const auto r = c.execute(QStringLiteral("select first 1 diaspg_desc, dias_antes from aviso_dias where nranos <= ? "
                                            "order by nranos desc"),
                             {anos});
    if (!r.rows.empty())
        linha = LinhaAvisoDias{r.rows[0][0].toInt(), r.rows[0][1].toInt()};
    const auto ultima = c.execute(QStringLiteral("select first 1 dias_antes from aviso_dias order by nranos desc"));
    return AvisoPelosAnos(dataAviso, anos, linha, ultima.rows.empty() ? 0 : ultima.rows[0][0].toInt());
}

QString VerificaGerarRescisao(db::Connection &c, int empresa, int matFun)
{
    const auto r = c.execute(QStringLiteral("select first 1 viares from rescisoes where codigo = ? and empresa = ?"),
                             {matFun, empresa});
    return r.rows.empty() ? QString() : TextoJaExisteRescisao;
}

bool AvisoIndenizado(const QString &tipoAviso, const QString &indCump)
{
    const QString tipo = tipoAviso.trimmed();
    return tipo == QLatin1String("0") || tipo == QLatin1String("1") || indCump.trimmed() == QLatin1String("4");
}

void AcrescentaRescisaoDoAviso(ClientDataSet &rescisoes, int empresa, const AvisoParaRescisao &aviso,
                               const QString &setor, const Currency &salario, const Currency &fixos)
{
    rescisoes.append();
    auto f = [&rescisoes](const char *nome) -> Field & { return rescisoes.fieldByName(QString::fromLatin1(nome)); };
    f("CODIGO").setAsInteger(aviso.matFun);
    f("VIARES").setAsInteger(1);
    f("EMPRESA").setAsInteger(empresa);
    f("CODSET").setAsString(setor);
    f("RECFGTS").setAsInteger(1);
    f("REMBAS").setAsCurrency(salario + fixos);
    if (aviso.dataAviso.isValid())
        f("AVISO").setAsDate(aviso.dataAviso);
    const QDate saida = aviso.indenizado && aviso.dataAviso.isValid() ? aviso.dataAviso : aviso.dataSaida;
    if (saida.isValid()) {
        f("SAIDA").setAsDate(saida);
        f("DATA_PAG_VERBAS").setAsDate(saida.addDays(1));
        f("DATA_GRRF").setAsDate(saida);
    }
    f("DIASAVISO").setAsInteger(aviso.diasAviso);
}

void AcrescentaAvisoDaRescisao(ClientDataSet &avisos, int empresa, int matFun, const QDate &aviso, const QDate &saida)
{
    avisos.append();
    auto f = [&avisos](const char *nome) -> Field & { return avisos.fieldByName(QString::fromLatin1(nome)); };
    f("MATFUN").setAsInteger(matFun);
    f("EMPRESA").setAsInteger(empresa);
    if (aviso.isValid())
        f("DATA_AVISO").setAsDate(aviso);
    if (saida.isValid())
        f("DATA_SAIDA").setAsDate(saida);
    f("DIAS_AVISO").setAsInteger(aviso.isValid() && saida.isValid() ? int(aviso.daysTo(saida)) : 0);
}

} // namespace zuzaz
