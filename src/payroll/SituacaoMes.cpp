#include "SituacaoMes.h"

#include "data/Dados.h"
#include "data/RotinasTexto.h"
#include "data/Sessao.h"

namespace zuzaz {

namespace {

Field &campo(ClientDataSet &cds, const char *nome)
{
    return cds.fieldByName(QString::fromLatin1(nome));
}

QString dataTexto(const Field &f)
{
    return f.isNull() ? QString() : f.asDate().toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace

QString TextoItensSituacao()
{
    // The employee's items by the key alone: left to itself, Firebird adds the month's index
    // (MESANO, CODRDE) to the ordered walk and reads every item of the month on each call.
    return QStringLiteral("SELECT * FROM RDEMES WHERE TIPORDE <> 9 AND MATFUN= :WMATFUN "
                          "AND MESANO= :WMES AND EMPRESA= :WEMP "
                          "PLAN SORT (RDEMES INDEX (PK_RDEMES)) ORDER BY MATFUN,CODRDE");
}

std::optional<SituacaoMes> MostraSituacao(TDMDados &dados)
{
    ClientDataSet &folMes = *dados.CDS_FolMes;
    if (!folMes.active() || folMes.isEmpty())
        return std::nullopt;

    SituacaoMes s;
    s.excluir = true;
    s.recalcular = false;
    s.painelItens = true;
    s.grupoCalcular = true;

    const qint64 matFun = campo(folMes, "MATFUN").asInteger();
    ClientDataSet &itens = *dados.CDS_RdeMes;
    itens.close();
    itens.setCommandText(TextoItensSituacao());
    itens.paramByName(QStringLiteral("WMATFUN")).setAsInteger(matFun);
    itens.paramByName(QStringLiteral("WMES")).setAsString(campo(folMes, "MESANO").asString());
    itens.paramByName(QStringLiteral("WEMP")).setAsInteger(campo(folMes, "EMPRESA").asInteger());
    itens.open();

    if (campo(folMes, "STATUS").asInteger() == 2) {
        s.painelItens = false;
        s.grupoCalcular = false;
        s.recalcular = true;
        s.excluir = false;
    }
    if (sessao().NivelUsuario == 2)
        s.recalcular = true;

    const QString mesAno = sessao().MesAno;
    ClientDataSet &ferias = *dados.CDS_Ferias;
    ferias.close();
    ferias.setCommandText(QStringLiteral("SELECT * FROM RECFER WHERE MATFUN= :WMAT AND EMPRESA= :WEMPRESA "
                                         "AND (MESPER1= :WMES OR MESPER2= :WMES) ORDER BY INIG01"));
    ferias.paramByName(QStringLiteral("WMAT")).setAsInteger(matFun);
    ferias.paramByName(QStringLiteral("WEMPRESA")).setAsInteger(sessao().CodEmpresa);
    ferias.paramByName(QStringLiteral("WMES")).setAsString(mesAno);
    ferias.open();

    s.destaque = true;
    s.periodo.clear();
    if (ferias.recordCount() == 1) {
        ferias.first();
        s.situacao = QStringLiteral("021-Férias");
        s.periodo = dataTexto(campo(ferias, "INIG01")) + QStringLiteral(" - ") + dataTexto(campo(ferias, "FIMG02"));
    }

    ClientDataSet &oco = *dados.CDS_Ocorrencias;
    oco.close();
    oco.setCommandText(QStringLiteral("SELECT * FROM OCORRENCIAS WHERE STATUS=0 AND CODIGO > 100 "
                                      "AND EMPRESA= :WEMP AND MATFUN= :WFUN"));
    oco.paramByName(QStringLiteral("WEMP")).setAsInteger(sessao().CodEmpresa);
    oco.paramByName(QStringLiteral("WFUN")).setAsInteger(matFun);
    oco.open();
    if (oco.recordCount() == 1) {
        oco.first();
        const qint64 codigo = campo(oco, "CODIGO").asInteger();
        const auto descricao = dados.TOLV.connection().execute(
            QStringLiteral("SELECT DESCRICAO FROM TABOCO WHERE CODIGO = ?"), {codigo});
        const QString texto = descricao.rows.empty() ? QString() : descricao.rows[0][0].toString();
        s.situacao = StrZero(codigo, 3) + QStringLiteral("-") + texto;
        s.periodo = dataTexto(campo(oco, "DATINI")) + QStringLiteral(" - ") + dataTexto(campo(oco, "DATFIM"));
    }

    if (s.periodo.isEmpty()) {
        s.destaque = false;
        s.situacao = QStringLiteral("000-Normal");
        s.periodo = QStringLiteral(" ");
    }
    itens.first();
    return s;
}

} // namespace zuzaz
