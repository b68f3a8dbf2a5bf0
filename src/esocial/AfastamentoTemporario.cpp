#include "AfastamentoTemporario.h"

#include "CamposEvento.h"
#include "ESocialDM.h"
#include "EstadoESocial.h"
#include "platform/db/FbConnection.h"
#include "platform/ui/Prompter.h"

namespace zuzaz {

namespace {

QString texto(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString().trimmed();
}

} // namespace

QString sqlAfastamentosDoMes()
{
    return QStringLiteral("select S_2230.*, FUNCIONARIOS.NOME from S_2230 join FUNCIONARIOS on "
                          "FUNCIONARIOS.CODIGO = S_2230.MATFUN and FUNCIONARIOS.EMP = :wemp "
                          "where S_2230.MESANO = :wmes and (S_2230.EMPRESA = :wemp or S_2230.EMPRESA is null) "
                          "order by FUNCIONARIOS.NOME, S_2230.DATA_AFT, S_2230.CODIGO");
}

bool afastamentoRepetido(db::Connection &conn, int empresa, int matFun, const QString &mesAno, const QString &codAft,
                         int codigoProprio)
{
    const auto r = conn.execute(QStringLiteral("select first 1 CODIGO from S_2230 where MATFUN = ? and MESANO = ? "
                                               "and COD_AFT = ? and CODIGO <> ? "
                                               "and (EMPRESA = ? or EMPRESA is null)"),
                                {matFun, mesAno, codAft, codigoProprio, empresa});
    return !r.rows.empty();
}

bool leAfastamentoS2230(db::Connection &conn, int empresa, int codigo, LeituraS2230 &l)
{
    const auto r = conn.execute(
        QStringLiteral("select a.MATFUN, a.MESANO, a.SIT_ES, a.DATA_AFT, a.COD_AFT, a.TIPO_AFT, a.COD_MOTIV, "
                       "a.OBSERVACAO, a.COD_CID, a.QUANT_AFT, f.NOME, f.CPF, f.PIS, f.ES2200_108, f.ES2200_152, "
                       "e.CNPJ from S_2230 a join FUNCIONARIOS f on f.CODIGO = a.MATFUN and f.EMP = ? "
                       "left join EMPRESA e on e.CODIGO = f.EMP "
                       "where a.CODIGO = ? and (a.EMPRESA = ? or a.EMPRESA is null)"),
        {empresa, codigo, empresa});
    if (r.rows.empty())
        return false;
    const db::Row &x = r.rows.front();
    l.matFun = x[0].toInt();
    l.mesAno = texto(x[1]);
    l.situacao = texto(x[2]);
    l.nome = texto(x[10]);
    AfastamentoS2230 &a = l.evento;
    a.dtIniAfast = x[3].isNull() ? QDate() : x[3].toDate();
    a.codMotAfast = texto(x[4]);
    a.infoMesmoMtv = texto(x[5]);
    a.tpAcidTransito = texto(x[6]);
    a.observacao = texto(x[7]);
    a.codCID = texto(x[8]);
    a.qtdDiasAfast = texto(x[9]);
    a.cpf = texto(x[11]);
    a.pis = texto(x[12]);
    a.matricula = texto(x[13]);
    // A vacation (reason 15) is declared without the category.
    a.codCateg = a.codMotAfast == QLatin1String("15") ? QString() : texto(x[14]);
    a.cnpj = x[15].isNull() ? QString() : x[15].toString();
    return true;
}

QStringList faltasS2230(const AfastamentoS2230 &a)
{
    QStringList f;
    faltasDocumentosTrabalhador(f, a.cnpj, a.cpf);
    if (a.matricula.isEmpty())
        f << QStringLiteral("Matrícula eSocial do funcionário");
    if (!a.dtIniAfast.isValid())
        f << QStringLiteral("Dt. Afastamento");
    if (a.codMotAfast.isEmpty())
        f << QStringLiteral("Motivo do Afastamento");
    return f;
}

EnvioAfastamento::EnvioAfastamento(TDM_ESocial &esocial, db::Connection &conn)
    : m_esocial(esocial)
    , m_conn(conn)
{
}

ResultadoAfastamento EnvioAfastamento::gera(int codigo)
{
    ResultadoAfastamento res;
    if (!envia)
        return res;
    auto recusa = [&](const QString &m) {
        res.motivo = m;
        ShowMessage(m);
        return res;
    };
    LeituraS2230 l;
    if (!leAfastamentoS2230(m_conn, empresa, codigo, l))
        return recusa(QStringLiteral("Afastamento não localizado: grave o afastamento e escolha-o na lista."));
    const QString quem = QStringLiteral("Afastamento (S-2230) do funcionário %1 - %2 não enviado: ").arg(l.matFun).arg(l.nome);
    if (l.situacao == QLatin1String("1"))
        return recusa(quem + QStringLiteral("o afastamento já foi aceito pelo eSocial."));
    const QStringList faltas = faltasS2230(l.evento);
    if (!faltas.isEmpty())
        return recusa(quem + QStringLiteral("preencha ") + faltas.join(QStringLiteral(", ")) + QLatin1Char('.'));
    if (valida && !valida())
        return res;
    l.evento.indRetif = QString::number(indRetif);
    l.evento.verProc = verProc;
    if (!enviaERegistra(m_esocial, envia, QStringLiteral("S2230"), monitor::varianteTabela(QStringLiteral("S2230")),
                        [&](ArquivoEvento &arq) {
                            gravaS2230(arq, l.evento);
                            return true;
                        },
                        l.mesAno, l.matFun, QStringLiteral("S-2230"), QString()))
        return res;
    res.enviado = true;
    return res;
}

ResultadoAfastamento EnvioAfastamento::consultaLinha(int codigo)
{
    ResultadoAfastamento res;
    res.aceito = consultaEMarca(consulta, [&](db::Connection &c) {
        c.execute(QStringLiteral("update S_2230 set SIT_ES = '1' where CODIGO = ? and (EMPRESA = ? or EMPRESA is null)"),
                  {codigo, empresa});
    });
    return res;
}

} // namespace zuzaz
