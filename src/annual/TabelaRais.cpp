#include "TabelaRais.h"

#include "data/Dados.h"
#include "data/RotinasTexto.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/FbConnection.h"
#include "platform/ui/Prompter.h"

#include <exception>
#include <utility>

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

// "MESANO IN (?, ...)" over every month code of the year ("00" to "99" followed by the
// year): the year's rows as SUBSTRING(MESANO FROM 3 FOR 4) = year finds them, through
// the indexes that lead with MESANO instead of a read of the whole history.
QString mesesDoAno(std::vector<QVariant> &params, const QString &ano)
{
    QStringList marcas;
    for (int m = 0; m < 100; ++m) {
        params.push_back(QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')) + ano);
        marcas << QStringLiteral("?");
    }
    return QStringLiteral("MESANO IN (") + marcas.join(QStringLiteral(", ")) + QLatin1Char(')');
}

} // namespace

// The year's sources of the table, read once for the company and kept by employee
// (and month): what was read employee by employee and month by month.
struct TabelaRais::Fontes {
    using Mes = std::pair<int, QString>;  // employee, "MMYYYY"
    std::map<Mes, Currency> remuneracao;  // VALREM of the items with INSS incidence
    std::map<Mes, QVariant> horasItem;    // QUANT of the month's first overtime item (110, then 125)
    std::map<Mes, std::pair<QVariant, QVariant>> horasExtGeral;  // EXTGERAL QTDEXT, QTDEXT1
    std::map<int, QVariant> sindicato;      // March's union fee (504)
    std::map<int, Currency> confederativa;  // the year's confederative contribution, when there is one
    std::map<int, Currency> adiantamento;   // the 13th salary's advance deducted (522)
    std::map<int, std::pair<int, Currency>> adiantamentoPago;  // first month of the advance paid (109), its sum
    std::map<int, Currency> baseDecimo;     // BASEMP of the 13th-salary month
    std::map<std::pair<int, QString>, Currency> rescisao;  // released terminations' items of the year
    QString cnpjSindicato;

    Currency rescisaoDe(int matfun, const char *codigo) const
    {
        const auto it = rescisao.find({matfun, QLatin1String(codigo)});
        return it == rescisao.end() ? Currency() : it->second;
    }
};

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

// The field looked up once per build: a row's months set some sixty fields each.
Field &TabelaRais::campo(ClientDataSet &rais, const QString &nome)
{
    auto it = m_campos.find(nome);
    if (it == m_campos.end())
        it = m_campos.emplace(nome, &rais.fieldByName(nome)).first;
    return *it->second;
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

void TabelaRais::leFontes(Fontes &f)
{
    auto &con = m_dados.TOLV.connection();
    const QString decimo = QStringLiteral("13") + m_op.ano;
    // The months' parameters follow the ones given: {MESES} comes last in the statement.
    const auto ano = [&](const QString &sql, std::vector<QVariant> params) {
        const QString meses = mesesDoAno(params, m_op.ano);
        return con.execute(QString(sql).replace(QStringLiteral("{MESES}"), meses), params);
    };

    for (const auto &r : ano(QStringLiteral("SELECT MATFUN, MESANO, SUM(VALREM) FROM RDEGERAL WHERE EMPRESA = ? AND {MESES} "
                                            "AND INCINSS = 'S' GROUP BY MATFUN, MESANO"),
                             {m_op.empresa})
                             .rows)
        f.remuneracao[{int(r[0].toLongLong()), r[1].toString()}] = valor(r[2]);
    for (const auto &r : ano(QStringLiteral("SELECT MATFUN, MESANO, QUANT FROM RDEGERAL WHERE EMPRESA = ? AND {MESES} "
                                            "AND CODRDE IN ('110', '125') ORDER BY MATFUN, MESANO, CODRDE"),
                             {m_op.empresa})
                             .rows)
        f.horasItem.emplace(Fontes::Mes{int(r[0].toLongLong()), r[1].toString()}, r[2]);  // the first one stays
    if (m_temExtGeral)
        for (const auto &r : ano(QStringLiteral("SELECT MATFUN, MESANO, QTDEXT, QTDEXT1 FROM EXTGERAL WHERE EMPRESA = ? AND {MESES}"),
                                 {m_op.empresa})
                                 .rows)
            f.horasExtGeral[{int(r[0].toLongLong()), r[1].toString()}] = {r[2], r[3]};
    for (const auto &r : con.execute(QStringLiteral("SELECT MATFUN, VALOR FROM RDEGERAL WHERE EMPRESA = ? AND MESANO = ? "
                                                    "AND CODRDE = '504'"),
                                     {m_op.empresa, QStringLiteral("03") + m_op.ano})
                             .rows)
        f.sindicato.emplace(int(r[0].toLongLong()), r[1]);  // the first one stays
    // Summed here, not by a GROUP BY of the employee code alone: Firebird would answer that
    // one by walking the whole history's primary key in order.
    // The confederative contribution deducted in the base year from this company's payroll
    // (as SUM: the values that are there; none, no value).
    for (const auto &r : ano(QStringLiteral("SELECT MATFUN, VALOR FROM RDEGERAL WHERE EMPRESA = ? AND CODRDE = ? AND {MESES}"),
                             {m_op.empresa, m_op.codContribuicao})
                             .rows)
        if (!r[1].isNull())
            f.confederativa[int(r[0].toLongLong())] += valor(r[1]);
    for (const auto &r : con.execute(QStringLiteral("SELECT MATFUN, VALOR FROM RDEGERAL WHERE EMPRESA = ? AND MESANO = ? "
                                                    "AND CODRDE = '522'"),
                                     {m_op.empresa, decimo})
                             .rows)
        f.adiantamento[int(r[0].toLongLong())] += valor(r[1]);
    for (const auto &r : ano(QStringLiteral("SELECT MATFUN, MESANO, SUM(VALOR) FROM RDEGERAL WHERE EMPRESA = ? AND {MESES} "
                                            "AND CODRDE = '109' GROUP BY MATFUN, MESANO ORDER BY MATFUN, MESANO"),
                             {m_op.empresa})
                             .rows)
        f.adiantamentoPago.emplace(int(r[0].toLongLong()),
                                   std::pair{r[1].toString().left(2).toInt(), valor(r[2])});  // the first month stays
    for (const auto &r : con.execute(QStringLiteral("SELECT MATFUN, BASEMP FROM FOLGERAL WHERE EMPRESA = ? AND MESANO = ?"),
                                     {m_op.empresa, decimo})
                             .rows)
        f.baseDecimo[int(r[0].toLongLong())] = valor(r[1]);
    // The items of the year's released terminations (PegaRes, for every employee at once).
    {
        std::vector<QVariant> params{m_op.empresa};
        const QString meses = mesesDoAno(params, m_op.ano);
        for (const auto &r : con.execute(QStringLiteral("SELECT RDERES.CODIGO, RDERES.CODRDE, SUM(RDERES.VALREM) FROM RDERES "
                                                        "JOIN RESCISOES ON (RESCISOES.CODIGO = RDERES.CODIGO AND "
                                                        "RESCISOES.VIARES = RDERES.VIARES AND RESCISOES.EMPRESA = RDERES.EMPRESA) "
                                                        "WHERE RDERES.EMPRESA = ? AND RDERES.")
                                             + meses
                                             + QStringLiteral(" AND RDERES.CODRDE IN ('001', '003', '004', '005', '006', "
                                                              "'007', '522') AND RESCISOES.STATUS = 1 "
                                                              "GROUP BY RDERES.CODIGO, RDERES.CODRDE"),
                                         params)
                                 .rows)
            f.rescisao[{int(r[0].toLongLong()), r[1].toString().trimmed()}] = valor(r[2]);
    }
    const auto empresa = con.execute(QStringLiteral("SELECT CNPJSIN_FUNC FROM EMPRESA WHERE CODIGO = ?"), {m_op.empresa});
    f.cnpjSindicato = empresa.rows.empty() ? QString() : empresa.rows[0][0].toString().trimmed();
}

// Source rows: the released payroll months (13 = the 13th salary; the first
// instalment, 14, is not read) and the terminations' headers, employee by
// employee in month order, a payroll month before a termination of the same month.
// An employee's months fill his row, which is saved once after the last of them; a
// row the database refuses is left out, naming the employee.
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

    Fontes fontes;
    leFontes(fontes);
    m_campos.clear();

    const int total = int(linhas.rows.size());
    int posicao = 0;
    size_t i = 0;
    while (i < linhas.rows.size()) {
        const int matfun = int(linhas.rows[i][0].toLongLong());
        size_t fim = i;
        while (fim < linhas.rows.size() && int(linhas.rows[fim][0].toLongLong()) == matfun)
            ++fim;
        Currency semente;
        try {
            for (; i < fim; ++i) {
                if (progresso)
                    progresso(posicao++, total);
                if (semente.isZero())
                    semente = valor(linhas.rows[i][2]);
                preencheLinha(rais, fontes, matfun, linhas.rows[i][1].toString(), semente);
            }
            rais.post();
            rais.applyUpdates(0);
        } catch (const std::exception &) {
            if (rais.state() != DataSetState::Browse)
                rais.cancel();
            rais.cancelUpdates();
            ShowMessage(QString::number(matfun));
            for (; i < fim; ++i)
                if (progresso)
                    progresso(posicao++, total);
        }
        i = fim;
    }
    if (progresso)
        progresso(total, total);
}

// One month of the employee: the row is found or created at his first month and stays
// in edit until his last.
void TabelaRais::preencheLinha(ClientDataSet &rais, const Fontes &f, int matfun, const QString &mesano,
                               const Currency &semente)
{
    const int mes = mesano.left(2).toInt();
    const QString x = sufixo(mes);
    const Fontes::Mes chave{matfun, mesano};

    // The dataset is ordered by CODIGO: a search by key, not a walk through every employee.
    const bool temFuncionario = m_dados.CDS_Funcionarios->findKey({matfun});

    if (rais.state() == DataSetState::Browse) {
        if (rais.findKey({matfun}))
            rais.edit();
        else
            criaLinha(rais, f, matfun);
    }

    if (mes < 13) {
        const auto it = f.remuneracao.find(chave);
        campo(rais, QStringLiteral("TOT") + x).setAsCurrency(it == f.remuneracao.end() ? Currency() : it->second);
    } else {
        campo(rais, QStringLiteral("TOT") + x).setAsCurrency(Currency());
    }

    if (const auto it = f.horasItem.find(chave); it != f.horasItem.end())
        campo(rais, QStringLiteral("EXTRA_") + x).setAsInteger(horas(it->second));
    if (const auto it = f.horasExtGeral.find(chave); it != f.horasExtGeral.end())
        campo(rais, QStringLiteral("EXTRA_") + x)
            .setAsInteger(horas(QVariant::fromValue(valor(it->second.first) + valor(it->second.second))));

    // The year's remuneration is the sum of its months, so that a termination in a
    // month that also has a payroll row does not count that month twice.
    Currency ano;
    for (int m = 1; m <= 13; ++m)
        ano += campo(rais, QStringLiteral("TOT") + sufixo(m)).asCurrency();
    campo(rais, QStringLiteral("RENDTOT")).setAsCurrency(ano);

    Currency salario = semente;
    if (salario.isZero() && temFuncionario) {
        ClientDataSet &func = *m_dados.CDS_Funcionarios;
        salario = m_dados.SalarioNivel(func.fieldByName(QStringLiteral("FUNCAO")).asString(),
                                       int(func.fieldByName(QStringLiteral("NIVSAL")).asInteger()), true);
    }
    campo(rais, QStringLiteral("ULT_SAL")).setAsCurrency(salario);

    campo(rais, QStringLiteral("CNPJ_SINDICATO")).setAsString(f.cnpjSindicato);
    const auto sindicato = f.sindicato.find(matfun);
    campo(rais, QStringLiteral("VALOR_SINDICATO"))
        .setAsCurrency(sindicato == f.sindicato.end() ? Currency() : valor(sindicato->second));
    if (const auto it = f.confederativa.find(matfun); it != f.confederativa.end())
        campo(rais, QStringLiteral("VALOR_SIND_CONT_CONFEDERATIVA")).setAsCurrency(it->second);
}

// The employee's row of the year: the 13th-salary instalments, the termination's
// indemnities and the registry data, fixed when the row is created.
void TabelaRais::criaLinha(ClientDataSet &rais, const Fontes &f, int matfun)
{
    int mesAdiantamento = m_op.mesPrimeiraParcela;
    const auto a522 = f.adiantamento.find(matfun);
    Currency adiantamento = a522 == f.adiantamento.end() ? Currency() : a522->second;
    if (adiantamento.isZero()) {
        if (const auto pago = f.adiantamentoPago.find(matfun); pago != f.adiantamentoPago.end()) {
            adiantamento = pago->second.second;
            mesAdiantamento = pago->second.first;
        }
    }
    const auto decimo = f.baseDecimo.find(matfun);
    Currency baseFinal = decimo == f.baseDecimo.end() ? Currency() : decimo->second;
    baseFinal += f.rescisaoDe(matfun, "003") + f.rescisaoDe(matfun, "004");
    adiantamento += f.rescisaoDe(matfun, "522");

    ClientDataSet &func = *m_dados.CDS_Funcionarios;
    const bool temFuncionario =
        !func.isEmpty() && func.fieldByName(QStringLiteral("CODIGO")).asInteger() == matfun;

    rais.append();
    campo(rais, QStringLiteral("ANO")).setAsString(m_op.ano);
    campo(rais, QStringLiteral("CODIGO")).setAsInteger(matfun);
    campo(rais, QStringLiteral("EMPRESA")).setAsInteger(m_op.empresa);
    for (const QString &c : colunasValor())
        campo(rais, c).setAsCurrency(Currency());
    for (int m = 1; m <= 13; ++m) {
        campo(rais, QStringLiteral("TOT") + sufixo(m)).setAsCurrency(Currency());
        campo(rais, QStringLiteral("EXTRA_") + sufixo(m)).setAsInteger(0);
    }
    campo(rais, QStringLiteral("NUMPIS"))
        .setAsString(temFuncionario ? func.fieldByName(QStringLiteral("PIS")).asString().trimmed().left(11) : QString());
    campo(rais, QStringLiteral("CNPJ_SIND_CONT_CONFEDERATIVA"))
        .setAsString(temFuncionario ? func.fieldByName(QStringLiteral("CNPJSIND")).asString().trimmed() : QString());
    campo(rais, QStringLiteral("MESADI")).setAsString(StrZero(mesAdiantamento, 2));
    campo(rais, QStringLiteral("ADIDEC")).setAsCurrency(adiantamento);
    const Currency segunda = baseFinal - adiantamento;
    // A final base below the advance is declared as 1.00: the return takes no
    // negative instalment.
    const Currency segdec = segunda >= Currency() ? segunda : Currency::fromInt(1);
    campo(rais, QStringLiteral("SEGDEC")).setAsCurrency(segdec);
    campo(rais, QStringLiteral("PAGDEC"))
        .setAsString(segdec > Currency() ? StrZero(m_op.mesSegundaParcela, 2) : QStringLiteral("00"));
    campo(rais, QStringLiteral("IMPRIM")).setAsInteger(1);
    campo(rais, QStringLiteral("VAL_AVISO_PREVIO")).setAsCurrency(f.rescisaoDe(matfun, "001"));
    campo(rais, QStringLiteral("VAL_FERIAS_INDENIZADAS"))
        .setAsCurrency(f.rescisaoDe(matfun, "005") + f.rescisaoDe(matfun, "006") + f.rescisaoDe(matfun, "007"));
}

} // namespace zuzaz
