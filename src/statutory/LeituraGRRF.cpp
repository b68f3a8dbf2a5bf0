#include "LeituraGRRF.h"

#include "platform/db/FbConnection.h"
#include "statutory/ValoresLidos.h"

namespace zuzaz {

using lido::texto;
using lido::valor;

namespace {

QDate dataDe(const QVariant &v)
{
    return v.isNull() ? QDate() : v.toDate();
}

} // namespace

EmpresaGRRF CarregaEmpresaGRRF(db::Connection &con, int empresa)
{
    EmpresaGRRF e;
    const auto r = con.execute(QStringLiteral("SELECT TIPOINSC, CNPJ, RSOCIAL, RESPON, ENDERECO, NUMERO, BAIRRO, "
                                              "NUMCEP, CIDADE, UF, FONE, EMAIL_RESPONSAVEL, ATIVIDADE, SIMPLES, CODFPAS "
                                              "FROM EMPRESA WHERE CODIGO = ?"),
                               {empresa});
    if (r.rows.empty())
        return e;
    const auto &l = r.rows[0];
    e.tipoInscricao = l[0].isNull() ? 1 : l[0].toInt();
    e.cnpj = texto(l[1]);
    e.razaoSocial = texto(l[2]);
    e.responsavel = texto(l[3]);
    e.endereco = texto(l[4]);
    e.numero = texto(l[5]);
    e.bairro = texto(l[6]);
    e.cep = texto(l[7]);
    e.cidade = texto(l[8]);
    e.uf = texto(l[9]);
    e.fone = texto(l[10]);
    e.email = texto(l[11]);
    e.atividade = texto(l[12]);
    e.simples = l[13].toInt();
    e.fpas = texto(l[14]);
    return e;
}

std::optional<QDate> SaidaRescisaoLiberada(db::Connection &con, int empresa, int codigo)
{
    const auto r = con.execute(QStringLiteral("SELECT FIRST 1 SAIDA FROM RESCISOES WHERE STATUS = 1 AND CODIGO = ? "
                                              "AND EMPRESA = ? ORDER BY VIARES"),
                               {codigo, empresa});
    if (r.rows.empty())
        return std::nullopt;
    return dataDe(r.rows[0][0]);
}

std::optional<RescindidoGRRF> CarregaRescindidoGRRF(db::Connection &con, int empresa, int tabelaSalarios, int codigo,
                                                    bool soLiberada)
{
    const auto f = con.execute(
        QStringLiteral("SELECT F.NOME, F.PIS, F.CPF, F.ADMISSAO, F.CODCAT, F.CTPS, F.SERIE, F.UFCTPS, F.SEXO, F.GRAU, "
                       "F.DNASCTO, F.JORNADA, F.DATAFGTS, F.ENDERECO, F.NUMERO, F.COMPLEMENTO, F.NUMCEP, F.UF, F.FONE, "
                       "F.MAE, C.CODCBO, H.CODIGO, H.JORSEMANAL "
                       "FROM FUNCIONARIOS F "
                       "LEFT JOIN CARGOSSALARIOS C ON C.EMPRESA = F.EMP AND C.TABELA = ? AND C.CODIGO = F.FUNCAO "
                       "LEFT JOIN HORARIO H ON H.CODIGO = F.HORARIO "
                       "WHERE F.CODIGO = ? AND F.EMP = ?"),
        {tabelaSalarios, codigo, empresa});
    if (f.rows.empty())
        return std::nullopt;
    const auto &l = f.rows[0];
    RescindidoGRRF t;
    t.codigo = codigo;
    t.nome = l[0].isNull() ? QString() : l[0].toString();  // the file trims it
    t.pis = texto(l[1]);
    t.cpf = texto(l[2]);
    t.admissao = dataDe(l[3]);
    t.categoria = texto(l[4]);
    t.ctps = texto(l[5]);
    t.serie = texto(l[6]);
    t.ufCtps = texto(l[7]);
    t.sexo = l[8].toInt();
    t.grau = texto(l[9]);
    t.nascimento = dataDe(l[10]);
    t.jornada = l[11].isNull() ? 0 : l[11].toInt();
    t.dataFgts = dataDe(l[12]);
    t.endereco = texto(l[13]);
    t.numero = texto(l[14]);
    t.complemento = texto(l[15]);
    t.cep = texto(l[16]);
    t.uf = texto(l[17]);
    t.fone = texto(l[18]);
    t.mae = texto(l[19]);
    t.cbo = texto(l[20]);
    if (!l[21].isNull())
        t.horasSemanais = l[22].toInt();

    // The released copy first; the first copy otherwise (the GRRF takes any status).
    const QString filtro = soLiberada ? QStringLiteral("AND R.STATUS = 1 ") : QString();
    const auto r = con.execute(
        QStringLiteral("SELECT FIRST 1 R.VIARES, R.SAIDA, R.AVISO, R.DATA_GRRF, R.DT_HOMOLOG, R.VL_DISSIDIO, "
                       "R.REM_ANT, R.REM_PENULTIMO, R.REM_ATUAL, R.MESES_TRAB, R.PERC_FGTS_PENSAO, R.VL_PENSAO, "
                       "R.SALDO_RESCISAO, O.CODSEFIP, O.CODSAQUE "
                       "FROM RESCISOES R LEFT JOIN TABOCO O ON O.CODIGO = R.CODAFT "
                       "WHERE R.CODIGO = ? AND R.EMPRESA = ? ") +
            filtro + QStringLiteral("ORDER BY CASE WHEN R.STATUS = 1 THEN 0 ELSE 1 END, R.VIARES"),
        {codigo, empresa});
    if (r.rows.empty())
        return std::nullopt;
    const auto &q = r.rows[0];
    const int via = q[0].toInt();
    t.saida = dataDe(q[1]);
    t.aviso = dataDe(q[2]);
    t.dataGrrf = dataDe(q[3]);
    t.homologacao = dataDe(q[4]);
    t.dissidio = valor(q[5]);
    t.remAnterior = valor(q[6]);
    t.remPenultimo = valor(q[7]);
    t.remAtual = valor(q[8]);
    t.mesesTrabalhados = q[9].toInt();
    t.percentualPensao = valor(q[10]);
    t.valorPensao = valor(q[11]);
    t.saldoRescisao = valor(q[12]);
    t.movimento = texto(q[13]);
    t.saque = texto(q[14]);

    const auto a = con.execute(QStringLiteral("SELECT COUNT(*), SUM(VALOR) FROM RDERES WHERE CODIGO = ? AND EMPRESA = ? "
                                              "AND VIARES = ? AND CODRDE = ?"),
                               {codigo, empresa, via, QStringLiteral("001")});
    if (!a.rows.empty() && a.rows[0][0].toInt() > 0)
        t.avisoIndenizado = valor(a.rows[0][1]);
    return t;
}

} // namespace zuzaz
