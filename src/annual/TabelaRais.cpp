#include "TabelaRais.h"

#include "MesesDoAno.h"
#include "data/Dados.h"
#include "data/RegrasSalario.h"
#include "data/RotinasTexto.h"
#include "data/Sessao.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/FieldValues.h"
#include "platform/db/FbConnection.h"
#include "platform/db/PreparedStatement.h"
#include "platform/ui/Prompter.h"

#include <QHash>
#include <QStringList>
#include <algorithm>
#include <array>
#include <exception>
#include <map>
#include <stdexcept>
#include <unordered_map>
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

// A month of an employee in the maps below: the employee's code and the month number (the
// year is the base year's).
using ChaveMes = qint64;
ChaveMes chaveMes(int matfun, int mes)
{
    return qint64(matfun) * 100 + mes;
}

// The month number of a "MMYYYY" code.
int mesDe(const QString &mesano)
{
    return QStringView(mesano).left(2).toInt();
}

// The table's columns of the months 1 to 13, by the months' three-letter names
// ("JAN" ... "DEZ", "DEC" for the 13th salary).
constexpr int Meses = 13;

// The salary levels of a job (SALARIO01 ... SALARIO12).
constexpr int NiveisSalariais = 12;

// The widths of the table's texts: a longer text is cut, as the dataset's fields cut it.
constexpr int LarguraAno = 4, LarguraMes = 2, LarguraCnpj = 14, LarguraPis = 11;

// An amount past this is a typing or import slip, never a payroll value: the row is refused,
// as a field of the database refuses it.
const Currency MaiorValorAceito = Currency::fromInt(1000000000);

QVariant texto(const QString &t, int largura)
{
    return t.isNull() ? QVariant() : QVariant(t.left(largura));
}

} // namespace

// The year's sources of the table, read once for the company and kept by employee
// (and month): what was read employee by employee and month by month.
struct TabelaRais::Fontes {
    std::unordered_map<ChaveMes, Currency> remuneracao;  // VALREM of the items with INSS incidence
    std::unordered_map<ChaveMes, QVariant> horasItem;    // QUANT of the month's first overtime item (110, then 125)
    std::unordered_map<ChaveMes, std::pair<QVariant, QVariant>> horasExtGeral;  // EXTGERAL QTDEXT, QTDEXT1
    std::unordered_map<int, QVariant> sindicato;      // March's union fee (504)
    std::unordered_map<int, Currency> confederativa;  // the year's confederative contribution, when there is one
    std::unordered_map<int, Currency> adiantamento;   // the 13th salary's advance deducted (522)
    std::unordered_map<int, std::pair<int, Currency>> adiantamentoPago;  // first month of the advance paid (109), its sum
    std::unordered_map<int, Currency> baseDecimo;     // BASINSS of the 13th-salary month
    std::map<std::pair<int, QString>, Currency> rescisao;  // released terminations' items of the year
    // The company's employees: PIS and the confederative union's CNPJ, as the registry
    // gives them (a null stays null), and what the salary table's look-up needs (name,
    // job, level; no level when NIVSAL is null).
    struct Cadastro {
        QString pis;
        QString cnpjSindicato;
        QString nome;
        QString funcao;
        std::optional<int> nivel;
    };
    std::unordered_map<int, Cadastro> funcionarios;
    QString cnpjSindicato;

    Currency rescisaoDe(int matfun, const char *codigo) const
    {
        const auto it = rescisao.find({matfun, QLatin1String(codigo)});
        return it == rescisao.end() ? Currency() : it->second;
    }
};

// An employee's row of the year, filled from his months before it is written.
struct TabelaRais::Linha {
    Currency tot[Meses];
    qint64 extra[Meses] = {};
    Currency rendtot, adidec, segdec, ultSal, valorSindicato, avisoPrevio, feriasIndenizadas, confederativa;
    QString mesadi, pagdec, cnpjSindicato, cnpjConfederativa, numpis;
    bool criada = false;
};

TabelaRais::TabelaRais(TDMDados &dados)
    : m_dados(dados)
{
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
    m_cargos.clear();
    m_cargosLidos = false;
    auto &con = m_dados.TOLV.connection();

    ClientDataSet &rais = *m_dados.CDS_Rais;
    rais.close();
    // The year's table is one piece of work: the old rows deleted and every new row
    // written in one transaction, so a failure leaves the year as it was, and the build
    // does not wait for a commit per employee.
    db::TransactionScope tr(con);
    // The year's rows are counted and deleted in the table itself: the dataset does not
    // show the rows of employees whose job is missing from the salary table, and a
    // row left behind would refuse the new one of the same employee.
    const std::vector<QVariant> chave{m_op.ano, m_op.empresa};
    const auto existentes =
        con.execute(QStringLiteral("SELECT COUNT(*) FROM RAIS WHERE ANO = ? AND EMPRESA = ?"), chave);
    if (!existentes.rows.empty() && existentes.rows[0][0].toLongLong() > 0) {
        if (!prompter().confirm(QStringLiteral("O arquivo RAIS já foi gerado, deseja gerar novamente?"),
                                QStringLiteral("TOLV - RAIS"))) {
            abre(rais);
            return false;
        }
        con.execute(QStringLiteral("DELETE FROM RAIS WHERE ANO = ? AND EMPRESA = ?"), chave);
    }

    const auto tabelas = con.execute(
        QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'EXTGERAL'"));
    m_temExtGeral = !tabelas.rows.empty() && tabelas.rows[0][0].toLongLong() > 0;

    constroi();
    tr.commit();
    abre(rais);
    return true;
}

void TabelaRais::leFontes(Fontes &f)
{
    auto &con = m_dados.TOLV.connection();
    const QString decimo = QStringLiteral("13") + m_op.ano;
    // The year's items read once for the remuneration (items with INSS incidence, summed
    // by month), the overtime hours (110, else 125: the month's first), the 13th salary's
    // advance paid (109, summed in its first month) and the confederative contribution
    // (the year's values that are there; none, no value). Summed here, not by a GROUP BY:
    // one walk over the year's items through the month index, and Firebird would answer a
    // GROUP BY of the employee code alone by walking the whole history's primary key in
    // order.
    {
        // Codes and flags compare as the database compares CHARs: trailing blanks do not count.
        const auto semBrancos = [](QString t) {
            qsizetype n = t.size();
            while (n > 0 && t.at(n - 1) == QLatin1Char(' '))
                --n;
            t.truncate(n);
            return t;
        };
        const QString contribuicao = m_op.codContribuicao.isNull() ? QString() : semBrancos(m_op.codContribuicao);
        std::unordered_map<int, QString> mesAdiantamentoPago;
        for (const auto &r : con.execute(MesesDoAno
                                             + QStringLiteral("SELECT R.MATFUN, R.MESANO, R.CODRDE, R.INCINSS, R.VALREM, R.VALOR, "
                                                              "R.QUANT FROM MESES_ANO JOIN RDEGERAL R ON R.MESANO = ")
                                             + MesDoAno
                                             + QStringLiteral(" WHERE R.EMPRESA = ? AND (R.INCINSS = 'S' OR "
                                                              "R.CODRDE IN ('110', '125', '109') OR R.CODRDE = ?)"),
                                         {m_op.ano, m_op.empresa, m_op.codContribuicao})
                                 .rows) {
            const int matfun = int(r[0].toLongLong());
            const QString mesano = r[1].toString();
            const ChaveMes chave = chaveMes(matfun, mesDe(mesano));
            const QString codigo = semBrancos(r[2].toString());
            if (semBrancos(r[3].toString()) == QLatin1String("S"))
                f.remuneracao[chave] += valor(r[4]);
            if (codigo == QLatin1String("110"))
                f.horasItem[chave] = r[6];
            else if (codigo == QLatin1String("125"))
                f.horasItem.emplace(chave, r[6]);
            if (codigo == QLatin1String("109")) {
                auto [mes, novo] = mesAdiantamentoPago.try_emplace(matfun, mesano);
                if (!novo && mesano < mes->second) {
                    mes->second = mesano;
                    f.adiantamentoPago.erase(matfun);
                }
                if (mesano == mes->second) {
                    auto &pago = f.adiantamentoPago[matfun];
                    pago.first = mesDe(mesano);
                    pago.second += valor(r[5]);
                }
            }
            if (!contribuicao.isNull() && codigo == contribuicao && !r[5].isNull())
                f.confederativa[matfun] += valor(r[5]);
        }
    }
    if (m_temExtGeral)
        for (const auto &r : con.execute(MesesDoAno
                                             + QStringLiteral("SELECT E.MATFUN, E.MESANO, E.QTDEXT, E.QTDEXT1 FROM MESES_ANO "
                                                              "JOIN EXTGERAL E ON E.MESANO = ")
                                             + MesDoAno + QStringLiteral(" WHERE E.EMPRESA = ?"),
                                         {m_op.ano, m_op.empresa})
                                 .rows)
            f.horasExtGeral[chaveMes(int(r[0].toLongLong()), mesDe(r[1].toString()))] = {r[2], r[3]};
    for (const auto &r : con.execute(QStringLiteral("SELECT MATFUN, VALOR FROM RDEGERAL WHERE EMPRESA = ? AND MESANO = ? "
                                                    "AND CODRDE = '504'"),
                                     {m_op.empresa, QStringLiteral("03") + m_op.ano})
                             .rows)
        f.sindicato.emplace(int(r[0].toLongLong()), r[1]);  // the first one stays
    for (const auto &r : con.execute(QStringLiteral("SELECT MATFUN, VALOR FROM RDEGERAL WHERE EMPRESA = ? AND MESANO = ? "
                                                    "AND CODRDE = '522'"),
                                     {m_op.empresa, decimo})
                             .rows)
        f.adiantamento[int(r[0].toLongLong())] += valor(r[1]);
    for (const auto &r : con.execute(QStringLiteral("SELECT MATFUN, BASINSS FROM FOLGERAL WHERE EMPRESA = ? AND MESANO = ?"),
                                     {m_op.empresa, decimo})
                             .rows)
        f.baseDecimo[int(r[0].toLongLong())] = valor(r[1]);
    // The items of the year's released terminations (PegaRes, for every employee at once).
    for (const auto &r : con.execute(MesesDoAno
                                         + QStringLiteral("SELECT RDERES.CODIGO, RDERES.CODRDE, SUM(RDERES.VALREM) FROM MESES_ANO "
                                                          "JOIN RDERES ON RDERES.MESANO = ")
                                         + MesDoAno
                                         + QStringLiteral(" JOIN RESCISOES ON (RESCISOES.CODIGO = RDERES.CODIGO AND "
                                                          "RESCISOES.VIARES = RDERES.VIARES AND RESCISOES.EMPRESA = RDERES.EMPRESA) "
                                                          "WHERE RDERES.EMPRESA = ? AND RDERES.CODRDE IN ('001', '003', '004', "
                                                          "'005', '006', '007', '522') AND RESCISOES.STATUS = 1 "
                                                          "GROUP BY RDERES.CODIGO, RDERES.CODRDE"),
                                     {m_op.ano, m_op.empresa})
                             .rows)
        f.rescisao[{int(r[0].toLongLong()), r[1].toString().trimmed()}] = valor(r[2]);
    for (const auto &r : con.execute(QStringLiteral("SELECT CODIGO, PIS, CNPJSIND, NOME, FUNCAO, NIVSAL FROM FUNCIONARIOS "
                                                    "WHERE EMP = ?"),
                                     {m_op.empresa})
                             .rows)
        f.funcionarios[int(r[0].toLongLong())] = {fieldvalues::toText(r[1], FieldType::String),
                                                  fieldvalues::toText(r[2], FieldType::String),
                                                  fieldvalues::toText(r[3], FieldType::String),
                                                  fieldvalues::toText(r[4], FieldType::String),
                                                  r[5].isNull() ? std::nullopt : std::optional<int>(int(r[5].toLongLong()))};
    const auto empresa = con.execute(QStringLiteral("SELECT CNPJSIN_FUNC FROM EMPRESA WHERE CODIGO = ?"), {m_op.empresa});
    f.cnpjSindicato = empresa.rows.empty() ? QString() : empresa.rows[0][0].toString().trimmed();
}

// Source rows: the released payroll months (13 = the 13th salary; the first
// instalment, 14, is not read) and the terminations' headers, employee by
// employee in month order, a payroll month before a termination of the same month.
// An employee's months fill his row, which is written once after the last of them; a
// row the database refuses is left out, naming the employee.
void TabelaRais::constroi()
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

    Fontes fontes;
    leFontes(fontes);

    // The months' columns are named after the months' names (MESES), as the screen shows them.
    QStringList sufixos;
    for (const QString &nome : nomesDosMeses())
        sufixos << nome.left(3).toUpper();
    QStringList colunas{QStringLiteral("ANO"), QStringLiteral("CODIGO"), QStringLiteral("EMPRESA")};
    for (const QString &x : std::as_const(sufixos))
        colunas << QStringLiteral("TOT") + x;
    for (const QString &x : std::as_const(sufixos))
        colunas << QStringLiteral("EXTRA_") + x;
    colunas << QStringLiteral("RENDTOT") << QStringLiteral("TOTRAIS") << QStringLiteral("ADIDEC")
            << QStringLiteral("SEGDEC") << QStringLiteral("ULT_SAL") << QStringLiteral("VALOR_SINDICATO")
            << QStringLiteral("VAL_AVISO_PREVIO") << QStringLiteral("VAL_FERIAS_INDENIZADAS")
            << QStringLiteral("VALOR_SIND_CONT_CONFEDERATIVA") << QStringLiteral("IMPRIM") << QStringLiteral("MESADI")
            << QStringLiteral("PAGDEC") << QStringLiteral("CNPJ_SINDICATO")
            << QStringLiteral("CNPJ_SIND_CONT_CONFEDERATIVA") << QStringLiteral("NUMPIS");
    QStringList marcas;
    for (qsizetype i = 0; i < colunas.size(); ++i)
        marcas << QStringLiteral("?");
    db::PreparedStatement insere(con, QStringLiteral("INSERT INTO RAIS (%1) VALUES (%2)")
                                          .arg(colunas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))));
    const QVariant ano = texto(m_op.ano, LarguraAno);
    const QVariant empresa = QVariant::fromValue<qlonglong>(m_op.empresa);
    std::vector<QVariant> valores;
    valores.reserve(size_t(colunas.size()));

    const auto grava = [&](int matfun, const Linha &l) {
        const Currency montantes[] = {l.rendtot, l.adidec, l.segdec, l.ultSal, l.valorSindicato,
                                      l.avisoPrevio, l.feriasIndenizadas, l.confederativa};
        const auto aceito = [](const Currency &c) { return c < MaiorValorAceito && c > -MaiorValorAceito; };
        if (!std::all_of(std::begin(montantes), std::end(montantes), aceito) || !std::all_of(std::begin(l.tot), std::end(l.tot), aceito))
            throw std::range_error("valor fora do intervalo");
        valores.clear();
        valores.push_back(ano);
        valores.push_back(QVariant::fromValue<qlonglong>(matfun));
        valores.push_back(empresa);
        for (const Currency &c : l.tot)
            valores.push_back(QVariant::fromValue(c));
        for (qint64 h : l.extra)
            valores.push_back(QVariant::fromValue<qlonglong>(h));
        for (const Currency &c : {l.rendtot, Currency(), l.adidec, l.segdec, l.ultSal, l.valorSindicato,
                                  l.avisoPrevio, l.feriasIndenizadas, l.confederativa})
            valores.push_back(QVariant::fromValue(c));
        valores.push_back(QVariant::fromValue<qlonglong>(1));  // IMPRIM
        valores.push_back(texto(l.mesadi, LarguraMes));
        valores.push_back(texto(l.pagdec, LarguraMes));
        valores.push_back(texto(l.cnpjSindicato, LarguraCnpj));
        valores.push_back(texto(l.cnpjConfederativa, LarguraCnpj));
        valores.push_back(texto(l.numpis, LarguraPis));
        insere.execute(valores);
    };

    const int total = int(linhas.rows.size());
    int posicao = 0;
    size_t i = 0;
    while (i < linhas.rows.size()) {
        const int matfun = int(linhas.rows[i][0].toLongLong());
        size_t fim = i;
        while (fim < linhas.rows.size() && int(linhas.rows[fim][0].toLongLong()) == matfun)
            ++fim;
        Currency semente;
        Linha linha;
        try {
            for (; i < fim; ++i) {
                if (progresso)
                    progresso(posicao++, total);
                if (semente.isZero())
                    semente = valor(linhas.rows[i][2]);
                preencheLinha(linha, fontes, matfun, mesDe(linhas.rows[i][1].toString()), semente);
            }
            grava(matfun, linha);
        } catch (const std::exception &) {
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

// The names of the months 1 to 13 as the main module's DescricaoMes gives them (the MESES
// row of the month, else the first row by MES; trimmed), from one read of the table.
QStringList TabelaRais::nomesDosMeses()
{
    struct Mes {
        QVariant mes;
        QString nome;
    };
    std::vector<Mes> linhas;
    for (const auto &r : m_dados.TOLV.connection().execute(QStringLiteral("SELECT MES, NOME FROM MESES")).rows)
        linhas.push_back({r[0], fieldvalues::toText(r[1], FieldType::String).trimmed()});
    // The dataset's index on MES: nulls first, equal months in the order read.
    std::stable_sort(linhas.begin(), linhas.end(), [](const Mes &a, const Mes &b) {
        if (a.mes.isNull() || b.mes.isNull())
            return a.mes.isNull() && !b.mes.isNull();
        return a.mes.toLongLong() < b.mes.toLongLong();
    });
    QStringList nomes;
    for (int m = 1; m <= Meses; ++m) {
        const auto it = std::find_if(linhas.begin(), linhas.end(),
                                     [m](const Mes &l) { return !l.mes.isNull() && l.mes.toLongLong() == m; });
        nomes << (it != linhas.end() ? it->nome : linhas.empty() ? QString() : linhas.front().nome);
    }
    return nomes;
}

// The contract salary of the salary table, for an employee whose months have none: the
// level's salary of his job in the session's salary table, as the main module's
// SalarioNivel gives it (a null level is named in its message and gives 0). The table's
// jobs are read once, at the first employee that needs them.
Currency TabelaRais::salarioDaTabela(const QString &nome, const QString &funcao, std::optional<int> nivel)
{
    if (!nivel) {
        ShowMessage(textoNivelNaoDefinido(nome));
        return Currency();
    }
    // Job codes compare as the database compares VARCHARs: trailing blanks do not count.
    const auto chave = [](const QString &codigo) {
        qsizetype n = codigo.size();
        while (n > 0 && codigo.at(n - 1) == QLatin1Char(' '))
            --n;
        return codigo.left(n);
    };
    if (!m_cargosLidos) {
        QStringList colunas{QStringLiteral("CODIGO")};
        for (int n = 1; n <= NiveisSalariais; ++n)
            colunas << colunaSalarioNivel(n);
        const auto r = m_dados.TOLV.connection().execute(
            QStringLiteral("SELECT %1 FROM CARGOSSALARIOS WHERE EMPRESA = ? AND TABELA = ?").arg(colunas.join(QStringLiteral(", "))),
            {sessao().CodEmpresa, sessao().NumTabSalarios});
        for (const auto &l : r.rows) {
            std::array<Currency, NiveisSalariais> salarios;
            for (int n = 0; n < NiveisSalariais; ++n)
                salarios[size_t(n)] = valor(l[size_t(n) + 1]);
            m_cargos.insert(chave(l[0].toString()), salarios);
        }
        m_cargosLidos = true;
    }
    if (*nivel < 1 || *nivel > NiveisSalariais)
        return Currency();
    const auto it = m_cargos.constFind(chave(funcao));
    return it == m_cargos.cend() ? Currency() : (*it)[size_t(*nivel - 1)];
}

// One month of the employee: the row is created at his first month and filled by each.
void TabelaRais::preencheLinha(Linha &l, const Fontes &f, int matfun, int mes, const Currency &semente)
{
    // A month with no column of its own (outside 1 to 13) refuses the employee's row.
    if (mes < 1 || mes > Meses)
        throw std::out_of_range("mês sem coluna na tabela");
    const ChaveMes chave = chaveMes(matfun, mes);
    const auto cadastro = f.funcionarios.find(matfun);

    if (!l.criada)
        criaLinha(l, f, matfun);

    if (mes < 13) {
        const auto it = f.remuneracao.find(chave);
        l.tot[mes - 1] = it == f.remuneracao.end() ? Currency() : it->second;
    } else {
        l.tot[mes - 1] = Currency();
    }

    if (const auto it = f.horasItem.find(chave); it != f.horasItem.end())
        l.extra[mes - 1] = horas(it->second);
    if (const auto it = f.horasExtGeral.find(chave); it != f.horasExtGeral.end())
        l.extra[mes - 1] = horas(QVariant::fromValue(valor(it->second.first) + valor(it->second.second)));

    // The year's remuneration is the sum of its months, so that a termination in a
    // month that also has a payroll row does not count that month twice.
    Currency ano;
    for (const Currency &c : l.tot)
        ano += c;
    l.rendtot = ano;

    Currency salario = semente;
    if (salario.isZero() && cadastro != f.funcionarios.end())
        salario = salarioDaTabela(cadastro->second.nome, cadastro->second.funcao, cadastro->second.nivel);
    l.ultSal = salario;

    l.cnpjSindicato = f.cnpjSindicato;
    const auto sindicato = f.sindicato.find(matfun);
    l.valorSindicato = sindicato == f.sindicato.end() ? Currency() : valor(sindicato->second);
    if (const auto it = f.confederativa.find(matfun); it != f.confederativa.end())
        l.confederativa = it->second;
}

// The employee's row of the year: the 13th-salary instalments, the termination's
// indemnities and the registry data, fixed when the row is created.
void TabelaRais::criaLinha(Linha &l, const Fontes &f, int matfun)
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

    const auto cadastro = f.funcionarios.find(matfun);
    const bool temFuncionario = cadastro != f.funcionarios.end();

    l = Linha();
    l.criada = true;
    l.numpis = temFuncionario ? cadastro->second.pis.trimmed().left(11) : QString();
    l.cnpjConfederativa = temFuncionario ? cadastro->second.cnpjSindicato.trimmed() : QString();
    l.mesadi = StrZero(mesAdiantamento, 2);
    l.adidec = adiantamento;
    const Currency segunda = baseFinal - adiantamento;
    // A final base below the advance is declared as 1.00: the return takes no
    // negative instalment.
    l.segdec = segunda >= Currency() ? segunda : Currency::fromInt(1);
    l.pagdec = l.segdec > Currency() ? StrZero(m_op.mesSegundaParcela, 2) : QStringLiteral("00");
    l.avisoPrevio = f.rescisaoDe(matfun, "001");
    l.feriasIndenizadas = f.rescisaoDe(matfun, "005") + f.rescisaoDe(matfun, "006") + f.rescisaoDe(matfun, "007");
}

} // namespace zuzaz
