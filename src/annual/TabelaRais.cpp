#include "TabelaRais.h"

#include "data/Dados.h"
#include "data/RotinasTexto.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/FbConnection.h"
#include "platform/ui/Prompter.h"

#include <exception>

namespace zuzaz {

namespace {

Currency valor(const QVariant &v)
{
    return Currency::fromVariant(v).value_or(Currency());
}

// Hours are declared as whole numbers.
int horas(const QVariant &v)
{
    return int(valor(v).rounded(0, Rounding::HalfAwayZero).raw() / Currency::fromInt(1).raw());
}

const QStringList &colunasValor()
{
    static const QStringList c{QStringLiteral("RENDTOT"),          QStringLiteral("TOTRAIS"),
                               QStringLiteral("ADIDEC"),           QStringLiteral("SEGDEC"),
                               QStringLiteral("ULT_SAL"),          QStringLiteral("VALOR_SINDICATO"),
                               QStringLiteral("VAL_AVISO_PREVIO"), QStringLiteral("VAL_FERIAS_INDENIZADAS"),
                               QStringLiteral("VALOR_SIND_CONT_CONFEDERATIVA")};
    return c;
}

} // namespace

TabelaRais::TabelaRais(TDMDados &dados)
    : m_dados(dados)
{
}

QString TabelaRais::sufixo(int mes)
{
    auto it = m_sufixo.find(mes);
    if (it == m_sufixo.end())
        it = m_sufixo.emplace(mes, m_dados.DescricaoMes(mes).left(3).toUpper()).first;
    return it->second;
}

Currency TabelaRais::soma(const QString &sql, const std::vector<QVariant> &params)
{
    const auto r = m_dados.TOLV.connection().execute(sql, params);
    return r.rows.empty() ? Currency() : valor(r.rows[0][0]);
}

Currency TabelaRais::PegaRes(int matfun, const QString &codigo)
{
    return soma(QStringLiteral("SELECT SUM(RDERES.VALREM) FROM RDERES JOIN RESCISOES ON "
                               "(RESCISOES.CODIGO = RDERES.CODIGO AND RESCISOES.VIARES = RDERES.VIARES "
                               "AND RESCISOES.EMPRESA = RDERES.EMPRESA) "
                               "WHERE RDERES.CODIGO = ? AND RDERES.EMPRESA = ? AND RDERES.CODRDE = ? "
                               "AND SUBSTRING(RDERES.MESANO FROM 3 FOR 4) = ? AND RESCISOES.STATUS = 1"),
                {matfun, m_op.empresa, codigo, m_op.ano});
}

void TabelaRais::abre(ClientDataSet &rais)
{
    rais.close();
    rais.paramByName(QStringLiteral("WANO")).setValue(m_op.ano);
    rais.paramByName(QStringLiteral("WEMP")).setValue(m_op.empresa);
    rais.paramByName(QStringLiteral("WTAB")).setValue(m_op.tabela);
    rais.open();
    rais.setIndexFieldNames(QStringLiteral("CODIGO"));
}

bool TabelaRais::executa(const Opcoes &opcoes)
{
    m_op = opcoes;
    m_sufixo.clear();
    auto &con = m_dados.TOLV.connection();

    ClientDataSet &rais = *m_dados.CDS_Rais;
    // The year's table is one piece of work: the old rows deleted and every new row
    // written in one transaction (a row saved as soon as it is filled joins it), so a
    // failure leaves the year as it was, and the build does not wait for a commit per
    // employee and month.
    db::TransactionScope tr(con);
    abre(rais);
    // The year's rows are counted and deleted in the table itself: the dataset does not
    // show the rows of employees whose job is missing from the salary table, and a
    // row left behind would refuse the new one of the same employee.
    const std::vector<QVariant> chave{m_op.ano, m_op.empresa};
    const auto existentes =
        con.execute(QStringLiteral("SELECT COUNT(*) FROM RAIS WHERE ANO = ? AND EMPRESA = ?"), chave);
    if (!existentes.rows.empty() && existentes.rows[0][0].toLongLong() > 0) {
        if (!prompter().confirm(QStringLiteral("O arquivo RAIS já foi gerado, deseja gerar novamente?"),
                                QStringLiteral("TOLV - RAIS")))
            return false;
        con.execute(QStringLiteral("DELETE FROM RAIS WHERE ANO = ? AND EMPRESA = ?"), chave);
        abre(rais);
    }

    const auto tabelas = con.execute(
        QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'EXTGERAL'"));
    m_temExtGeral = !tabelas.rows.empty() && tabelas.rows[0][0].toLongLong() > 0;

    constroi(rais);
    tr.commit();
    abre(rais);
    return true;
}

// Source rows: the released payroll months (13 = the 13th salary; the first
// instalment, 14, is not read) and the terminations' headers, employee by
// employee in month order, a payroll month before a termination of the same month.
void TabelaRais::constroi(ClientDataSet &rais)
{
    auto &con = m_dados.TOLV.connection();
    const auto linhas = con.execute(
        QStringLiteral("SELECT MATFUN, MESANO, SALMES, 0 AS RESCISAO FROM FOLGERAL "
                       "WHERE EMPRESA = ? AND SUBSTRING(MESANO FROM 3 FOR 4) = ? AND SUBSTRING(MESANO FROM 1 FOR 2) < '14' "
                       "UNION ALL "
                       "SELECT CODIGO, MESANO, SALARIO, 1 FROM RESCISOES "
                       "WHERE EMPRESA = ? AND SUBSTRING(MESANO FROM 3 FOR 4) = ? AND SUBSTRING(MESANO FROM 1 FOR 2) < '14' "
                       "ORDER BY 1, 2, 4"),
        {m_op.empresa, m_op.ano, m_op.empresa, m_op.ano});

    ClientDataSet &func = *m_dados.CDS_Funcionarios;
    func.close();
    func.paramByName(QStringLiteral("WEMP")).setValue(m_op.empresa);
    func.open();
    func.setIndexFieldNames(QStringLiteral("CODIGO"));

    const int total = int(linhas.rows.size());
    int posicao = 0;
    int anterior = -1;
    Currency semente;
    for (const auto &r : linhas.rows) {
        if (progresso)
            progresso(posicao++, total);
        const int matfun = int(r[0].toLongLong());
        if (matfun != anterior)
            semente = Currency();
        anterior = matfun;
        if (semente.isZero())
            semente = valor(r[2]);
        try {
            preencheLinha(rais, matfun, r[1].toString(), semente);
        } catch (const std::exception &) {
            if (rais.state() != DataSetState::Browse)
                rais.cancel();
            rais.cancelUpdates();
            ShowMessage(QString::number(matfun));
        }
    }
    if (progresso)
        progresso(total, total);
}

void TabelaRais::preencheLinha(ClientDataSet &rais, int matfun, const QString &mesano, Currency &semente)
{
    auto &con = m_dados.TOLV.connection();
    const int mes = mesano.left(2).toInt();
    const QString x = sufixo(mes);
    const std::vector<QVariant> doMes{matfun, m_op.empresa, mesano};

    const auto sindicato = con.execute(
        QStringLiteral("SELECT FIRST 1 VALOR FROM RDEGERAL WHERE MATFUN = ? AND EMPRESA = ? AND MESANO = ? "
                       "AND CODRDE = '504'"),
        {matfun, m_op.empresa, QStringLiteral("03") + m_op.ano});
    // The confederative contribution deducted in the base year from this company's payroll.
    const auto confederativa = con.execute(
        QStringLiteral("SELECT SUM(VALOR) FROM RDEGERAL WHERE MATFUN = ? AND EMPRESA = ? "
                       "AND SUBSTRING(MESANO FROM 3 FOR 4) = ? AND CODRDE = ?"),
        {matfun, m_op.empresa, m_op.ano, m_op.codContribuicao});
    const auto extraItem = con.execute(
        QStringLiteral("SELECT FIRST 1 QUANT FROM RDEGERAL WHERE MATFUN = ? AND EMPRESA = ? AND MESANO = ? "
                       "AND CODRDE IN ('110', '125') ORDER BY CODRDE"),
        doMes);
    db::QueryResult extraMes;
    if (m_temExtGeral)
        extraMes = con.execute(QStringLiteral("SELECT QTDEXT, QTDEXT1 FROM EXTGERAL WHERE MATFUN = ? AND EMPRESA = ? "
                                              "AND MESANO = ?"),
                               doMes);

    const bool temFuncionario = m_dados.CDS_Funcionarios->locate(QStringLiteral("CODIGO"), {matfun});

    if (rais.findKey({matfun}))
        rais.edit();
    else
        criaLinha(rais, matfun);

    const Currency remuneracao =
        mes < 13 ? soma(QStringLiteral("SELECT SUM(VALREM) FROM RDEGERAL WHERE MATFUN = ? AND EMPRESA = ? "
                                       "AND MESANO = ? AND INCINSS = 'S'"),
                        doMes)
                 : Currency();
    rais.fieldByName(QStringLiteral("TOT") + x).setAsCurrency(remuneracao);

    if (!extraItem.rows.empty())
        rais.fieldByName(QStringLiteral("EXTRA_") + x).setAsInteger(horas(extraItem.rows[0][0]));
    if (!extraMes.rows.empty())
        rais.fieldByName(QStringLiteral("EXTRA_") + x)
            .setAsInteger(horas(QVariant::fromValue(valor(extraMes.rows[0][0]) + valor(extraMes.rows[0][1]))));

    // The year's remuneration is the sum of its months, so that a termination in a
    // month that also has a payroll row does not count that month twice.
    Currency ano;
    for (int m = 1; m <= 13; ++m)
        ano += rais.fieldByName(QStringLiteral("TOT") + sufixo(m)).asCurrency();
    rais.fieldByName(QStringLiteral("RENDTOT")).setAsCurrency(ano);

    Currency salario = semente;
    if (salario.isZero() && temFuncionario) {
        ClientDataSet &func = *m_dados.CDS_Funcionarios;
        salario = m_dados.SalarioNivel(func.fieldByName(QStringLiteral("FUNCAO")).asString(),
                                       int(func.fieldByName(QStringLiteral("NIVSAL")).asInteger()), true);
    }
    rais.fieldByName(QStringLiteral("ULT_SAL")).setAsCurrency(salario);

    const auto empresa = con.execute(QStringLiteral("SELECT CNPJSIN_FUNC FROM EMPRESA WHERE CODIGO = ?"),
                                     {m_op.empresa});
    rais.fieldByName(QStringLiteral("CNPJ_SINDICATO"))
        .setAsString(empresa.rows.empty() ? QString() : empresa.rows[0][0].toString().trimmed());
    rais.fieldByName(QStringLiteral("VALOR_SINDICATO"))
        .setAsCurrency(sindicato.rows.empty() ? Currency() : valor(sindicato.rows[0][0]));
    if (!confederativa.rows.empty() && !confederativa.rows[0][0].isNull())
        rais.fieldByName(QStringLiteral("VALOR_SIND_CONT_CONFEDERATIVA")).setAsCurrency(valor(confederativa.rows[0][0]));

    rais.post();
    rais.applyUpdates(0);
}

// The employee's row of the year: the 13th-salary instalments, the termination's
// indemnities and the registry data, fixed when the row is created.
void TabelaRais::criaLinha(ClientDataSet &rais, int matfun)
{
    auto &con = m_dados.TOLV.connection();
    int mesAdiantamento = m_op.mesPrimeiraParcela;
    Currency adiantamento = soma(QStringLiteral("SELECT SUM(VALOR) FROM RDEGERAL WHERE MATFUN = ? AND EMPRESA = ? "
                                                "AND MESANO = ? AND CODRDE = '522'"),
                                 {matfun, m_op.empresa, QStringLiteral("13") + m_op.ano});
    if (adiantamento.isZero()) {
        const auto grupos = con.execute(
            QStringLiteral("SELECT MESANO, SUM(VALOR) FROM RDEGERAL WHERE MATFUN = ? AND EMPRESA = ? "
                           "AND CODRDE = '109' AND SUBSTRING(MESANO FROM 3 FOR 4) = ? GROUP BY MESANO ORDER BY MESANO"),
            {matfun, m_op.empresa, m_op.ano});
        if (!grupos.rows.empty()) {
            adiantamento = valor(grupos.rows[0][1]);
            mesAdiantamento = grupos.rows[0][0].toString().left(2).toInt();
        }
    }
    const auto decimo = con.execute(
        QStringLiteral("SELECT FIRST 1 BASEMP FROM FOLGERAL WHERE MATFUN = ? AND EMPRESA = ? AND MESANO = ?"),
        {matfun, m_op.empresa, QStringLiteral("13") + m_op.ano});
    Currency baseFinal = decimo.rows.empty() ? Currency() : valor(decimo.rows[0][0]);
    baseFinal += PegaRes(matfun, QStringLiteral("003")) + PegaRes(matfun, QStringLiteral("004"));
    adiantamento += PegaRes(matfun, QStringLiteral("522"));

    ClientDataSet &func = *m_dados.CDS_Funcionarios;
    const bool temFuncionario =
        !func.isEmpty() && func.fieldByName(QStringLiteral("CODIGO")).asInteger() == matfun;

    rais.append();
    rais.fieldByName(QStringLiteral("ANO")).setAsString(m_op.ano);
    rais.fieldByName(QStringLiteral("CODIGO")).setAsInteger(matfun);
    rais.fieldByName(QStringLiteral("EMPRESA")).setAsInteger(m_op.empresa);
    for (const QString &c : colunasValor())
        rais.fieldByName(c).setAsCurrency(Currency());
    for (int m = 1; m <= 13; ++m) {
        rais.fieldByName(QStringLiteral("TOT") + sufixo(m)).setAsCurrency(Currency());
        rais.fieldByName(QStringLiteral("EXTRA_") + sufixo(m)).setAsInteger(0);
    }
    rais.fieldByName(QStringLiteral("NUMPIS"))
        .setAsString(temFuncionario ? func.fieldByName(QStringLiteral("PIS")).asString().trimmed().left(11) : QString());
    rais.fieldByName(QStringLiteral("CNPJ_SIND_CONT_CONFEDERATIVA"))
        .setAsString(temFuncionario ? func.fieldByName(QStringLiteral("CNPJSIND")).asString().trimmed() : QString());
    rais.fieldByName(QStringLiteral("MESADI")).setAsString(StrZero(mesAdiantamento, 2));
    rais.fieldByName(QStringLiteral("ADIDEC")).setAsCurrency(adiantamento);
    const Currency segunda = baseFinal - adiantamento;
    // A final base below the advance is declared as 1.00: the return takes no
    // negative instalment.
    const Currency segdec = segunda >= Currency() ? segunda : Currency::fromInt(1);
    rais.fieldByName(QStringLiteral("SEGDEC")).setAsCurrency(segdec);
    rais.fieldByName(QStringLiteral("PAGDEC"))
        .setAsString(segdec > Currency() ? StrZero(m_op.mesSegundaParcela, 2) : QStringLiteral("00"));
    rais.fieldByName(QStringLiteral("IMPRIM")).setAsInteger(1);
    rais.fieldByName(QStringLiteral("VAL_AVISO_PREVIO")).setAsCurrency(PegaRes(matfun, QStringLiteral("001")));
    rais.fieldByName(QStringLiteral("VAL_FERIAS_INDENIZADAS"))
        .setAsCurrency(PegaRes(matfun, QStringLiteral("005")) + PegaRes(matfun, QStringLiteral("006")) +
                       PegaRes(matfun, QStringLiteral("007")));
}

} // namespace zuzaz
