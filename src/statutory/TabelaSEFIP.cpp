#include "TabelaSEFIP.h"

#include "statutory/ValoresLidos.h"
#include "data/RotinasTexto.h"
#include "platform/db/FbConnection.h"
#include "platform/textfile/TextFile.h"
#include "platform/ui/Prompter.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <algorithm>
#include <map>

namespace zuzaz {

namespace {

using lido::texto;
using lido::valor;

// A PIS as the rows key it: the punctuation a clerk may have typed removed.
QString pisDe(const QString &v)
{
    QString r;
    for (QChar c : v.trimmed())
        if (c != QLatin1Char('.') && c != QLatin1Char('-') && c != QLatin1Char(' '))
            r += c;
    return r;
}

const QString Sim = QStringLiteral("Sim");
const QString Nao = QStringLiteral("Não");

// One SEFIP row while the build assembles it.
struct Linha {
    QVariant codigo;  // null for a provider
    QString cbo, codoco, codcat, funcao, numpis, nome, ctps, serie, codset, codmov;
    QVariant codaft;
    QDate deslig, nascimento, admissao, dataFgts;
    Currency basFgtsFol, basFgtsRes, basInssFol, basInssRes, decimoFol, decimoRes, inssFol, inssRes, inssOut,
        inssDecRes, adiDecFol, salfam, salmat;
    QVariant recFgts;  // null: a provider's row waits for the user's mark
    int codCei = 0;
};

// The rows of the build, found by PIS; a worker without PIS by his number, a
// provider without NIS never (each receipt then has its own row).
class Linhas {
public:
    Linha &porPis(const QString &pis, const QVariant &codigo, bool *nova)
    {
        *nova = false;
        if (!pis.isEmpty()) {
            auto it = m_porPis.find(pis);
            if (it != m_porPis.end())
                return m_linhas[it.value()];
        } else if (!codigo.isNull()) {
            auto it = m_semPis.find(codigo.toInt());
            if (it != m_semPis.end())
                return m_linhas[it.value()];
        }
        *nova = true;
        m_linhas.emplace_back();
        const int i = int(m_linhas.size()) - 1;
        if (!pis.isEmpty())
            m_porPis.insert(pis, i);
        else if (!codigo.isNull())
            m_semPis.insert(codigo.toInt(), i);
        return m_linhas.back();
    }
    const std::vector<Linha> &todas() const { return m_linhas; }

private:
    std::vector<Linha> m_linhas;
    QHash<QString, int> m_porPis;
    QHash<int, int> m_semPis;
};

struct Funcionario {
    QString pis, codcat, ctps, serie, nome, codoco, funcao, setor;
    QDate admissao, dataFgts, nascimento;
    int recFgts = 0;
    int codaft = 0;
    int codCei = 0;
};

QHash<int, Funcionario> funcionarios(db::Connection &con, int empresa)
{
    QHash<int, Funcionario> r;
    const auto q = con.execute(QStringLiteral("SELECT CODIGO, PIS, CODCAT, ADMISSAO, CTPS, DATAFGTS, DNASCTO, NOME, "
                                              "SERIE, CODOCO, FUNCAO, RECFGTS, CODAFT, CODCEI, SETOR "
                                              "FROM FUNCIONARIOS WHERE EMP = ?"),
                               {empresa});
    for (const auto &row : q.rows) {
        Funcionario f;
        f.pis = pisDe(texto(row[1]));
        f.codcat = texto(row[2]);
        f.admissao = row[3].toDate();
        f.ctps = texto(row[4]);
        f.dataFgts = row[5].toDate();
        f.nascimento = row[6].toDate();
        f.nome = texto(row[7]);
        f.serie = texto(row[8]);
        f.codoco = texto(row[9]);
        f.funcao = texto(row[10]);
        f.recFgts = row[11].toInt();
        f.codaft = row[12].toInt();
        f.codCei = row[13].toInt();
        f.setor = texto(row[14]);
        r.insert(row[0].toInt(), f);
    }
    return r;
}

// A sum per worker of one query whose rows are (MATFUN, amount).
QHash<int, Currency> somaPorFuncionario(db::Connection &con, const QString &sql, const std::vector<QVariant> &params)
{
    QHash<int, Currency> r;
    for (const auto &row : con.execute(sql, params).rows)
        r[row[0].toInt()] += valor(row[1]);
    return r;
}

struct Vinculo {
    QDate inicio, fim;
    Currency inssDesc;
};

struct Afastamento {
    int codigo = 0;
    QDate inicio;
};

void insere(db::Connection &con, int empresa, const QString &mesAno, const Linha &l)
{
    auto data = [](const QDate &d) { return d.isValid() ? QVariant(d) : QVariant(); };
    auto moeda = [](const Currency &c) { return QVariant::fromValue(c); };
    auto txt = [](const QString &s) { return s.isEmpty() ? QVariant() : QVariant(s); };
    con.execute(
        QStringLiteral("INSERT INTO SEFIP (MESANO, EMPRESA, CODIGO, CBOSEFIP, CODOCO, CODAFT, CODCAT, DESLIG, FUNCAO, "
                       "BASFGTS_FOL, BASFGTS_RES, BASINSS_FOL, BASINSS_RES, DECIMO_FOL, DECIMO_RES, INSS_FOL, "
                       "INSS_RES, INSS_OUT, INSSDEC_RES, ADIDEC_FOL, STATUS, REC_FGTS, NUMPIS, NOME, DNASCTO, "
                       "ADMISSAO, DATAFGTS, CTPS, SERIE, COD_CEI, SALFAM, SALMAT, CODSET, CODMOV) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'P', ?, ?, ?, ?, ?, ?, ?, "
                       "?, ?, ?, ?, ?, ?)"),
        {mesAno, empresa, l.codigo, txt(l.cbo), txt(l.codoco), l.codaft, txt(l.codcat), data(l.deslig), l.funcao,
         moeda(l.basFgtsFol), moeda(l.basFgtsRes), moeda(l.basInssFol), moeda(l.basInssRes), moeda(l.decimoFol),
         moeda(l.decimoRes), moeda(l.inssFol), moeda(l.inssRes), moeda(l.inssOut), moeda(l.inssDecRes),
         moeda(l.adiDecFol), l.recFgts, txt(l.numpis), txt(l.nome), data(l.nascimento), data(l.admissao),
         data(l.dataFgts), txt(l.ctps), txt(l.serie), l.codCei, moeda(l.salfam), moeda(l.salmat), txt(l.codset),
         txt(l.codmov)});
}

void apagaCompetencia(db::Connection &con, int empresa, const QString &mesAno)
{
    con.execute(QStringLiteral("DELETE FROM SEFIP WHERE MESANO = ? AND EMPRESA = ?"), {mesAno, empresa});
}

// The three passes over the competence, in memory; the caller writes the rows.
std::vector<Linha> montaLinhas(db::Connection &con, const ParametrosSEFIP &p, const db::QueryResult &folha)
{
    const QString mesAno = MesAnoSEFIP(p.mes, p.ano);
    const QString ano = QString::number(p.ano);
    const QString decimo = QStringLiteral("13") + ano;
    const QString primeiraParcela = QStringLiteral("14") + ano;
    const bool decimoTerceiro = p.mes == 13;
    const QDate inicio = decimoTerceiro ? QDate(p.ano, 1, 1) : QDate(p.ano, p.mes, 1);
    const QDate fim = decimoTerceiro ? QDate(p.ano, 12, 31) : inicio.addMonths(1).addDays(-1);

    const QHash<int, Funcionario> cadastro = funcionarios(con, p.empresa);

    QHash<QString, QString> cbo;
    for (const auto &row : con.execute(QStringLiteral("SELECT CODIGO, CODCBO FROM CARGOSSALARIOS "
                                                      "WHERE EMPRESA = ? AND TABELA = ?"),
                                       {p.empresa, p.tabelaSalarios})
                               .rows)
        cbo.insert(texto(row[0]), texto(row[1]));

    QHash<int, QString> codSefip;  // TABOCO.CODSEFIP by occurrence code
    for (const auto &row : con.execute(QStringLiteral("SELECT CODIGO, CODSEFIP FROM TABOCO")).rows)
        if (!row[1].isNull())
            codSefip.insert(row[0].toInt(), texto(row[1]));

    QHash<int, std::vector<Vinculo>> vinculos;
    for (const auto &row : con.execute(QStringLiteral("SELECT V.MATFUN, V.DATA_INI, V.DATA_FIM, V.INSSDESC "
                                                      "FROM FUNCIONARIOS_VINC V "
                                                      "JOIN FUNCIONARIOS F ON F.CODIGO = V.MATFUN AND F.EMP = ? "
                                                      "WHERE V.EMPRESA = F.EMP OR V.EMPRESA IS NULL "
                                                      "ORDER BY V.MATFUN, V.CODIGO"),
                                       {p.empresa})
                               .rows)
        vinculos[row[0].toInt()].push_back({row[1].toDate(), row[2].toDate(), valor(row[3])});

    // Leaves that cover the whole period and carry a SEFIP code, the earliest first.
    QHash<int, Afastamento> afastamentos;
    for (const auto &row : con.execute(QStringLiteral("SELECT O.MATFUN, O.CODIGO, O.DATINI FROM OCORRENCIAS O "
                                                      "JOIN TABOCO T ON T.CODIGO = O.CODIGO "
                                                      "WHERE O.EMPRESA = ? AND O.DATINI <= ? "
                                                      "AND (O.DATFIM >= ? OR O.DATFIM IS NULL) "
                                                      "AND T.CODSEFIP <> 'NN' ORDER BY O.MATFUN, O.DATINI"),
                                       {p.empresa, inicio, fim})
                               .rows)
        if (!afastamentos.contains(row[0].toInt()))
            afastamentos.insert(row[0].toInt(), {row[1].toInt(), row[2].toDate()});

    // The 13th-salary advance of the competence.
    QHash<int, Currency> adiantamento;
    if (p.mes >= 1 && p.mes <= 10)
        adiantamento = somaPorFuncionario(con,
                                          QStringLiteral("SELECT MATFUN, VALOR FROM RDEGERAL WHERE EMPRESA = ? "
                                                         "AND MESANO = ? AND CODRDE = '109'"),
                                          {p.empresa, mesAno});
    const QString sqlBaseFgts = QStringLiteral("SELECT MATFUN, BASFGTS FROM FOLGERAL WHERE EMPRESA = ? AND MESANO = ?");
    const QHash<int, Currency> basePrimeiraParcela = somaPorFuncionario(con, sqlBaseFgts, {p.empresa, primeiraParcela});
    if (p.mes == 11)
        adiantamento = basePrimeiraParcela;

    // December: the 13th-salary pay of the second-instalment run less the first
    // instalment's base (or, without a first-instalment run, the advances of the year).
    QHash<int, Currency> decimoDezembro, adiantamentosAno, baseDecimo;
    QHash<int, bool> temDecimo;
    if (p.mes == 12) {
        decimoDezembro = somaPorFuncionario(con,
                                            QStringLiteral("SELECT MATFUN, VALREM FROM RDEGERAL WHERE EMPRESA = ? "
                                                           "AND MESANO = ? AND DECIMO = 'S'"),
                                            {p.empresa, decimo});
        adiantamentosAno = somaPorFuncionario(
            con,
            QStringLiteral("SELECT MATFUN, VALOR FROM RDEGERAL WHERE EMPRESA = ? AND CODRDE = '109' "
                           "AND SUBSTRING(MESANO FROM 3 FOR 4) = ? AND SUBSTRING(MESANO FROM 1 FOR 2) < '13'"),
            {p.empresa, ano});
        for (const auto &row : con.execute(sqlBaseFgts, {p.empresa, decimo}).rows) {
            baseDecimo[row[0].toInt()] += valor(row[1]);
            temDecimo[row[0].toInt()] = true;
        }
    }

    Linhas linhas;
    QHash<int, Currency> baseInssFolha;

    // Payroll pass, in order of worker number.
    const int cMatfun = folha.columnIndex(QStringLiteral("MATFUN"));
    const int cBasFgts = folha.columnIndex(QStringLiteral("BASFGTS"));
    const int cBasInss = folha.columnIndex(QStringLiteral("BASINSS"));
    const int cInss = folha.columnIndex(QStringLiteral("INSS"));
    const int cFuncao = folha.columnIndex(QStringLiteral("FUNCAO"));
    const int cCodset = folha.columnIndex(QStringLiteral("CODSET"));
    const int cCodaft = folha.columnIndex(QStringLiteral("CODAFT"));
    const int cSalfam = folha.columnIndex(QStringLiteral("SALFAM"));
    const int cSalmat = folha.columnIndex(QStringLiteral("SALMAT"));
    const int cDatini = folha.columnIndex(QStringLiteral("DATINI"));
    const int cDatfim = folha.columnIndex(QStringLiteral("DATFIM"));
    for (const auto &row : folha.rows) {
        const int matfun = row[cMatfun].toInt();
        const Funcionario f = cadastro.value(matfun);
        const Currency basFgts = valor(row[cBasFgts]);
        baseInssFolha[matfun] += valor(row[cBasInss]);

        QString rec = Sim;
        if (f.pis.isEmpty() || f.recFgts == 1 || basFgts.isZero())
            rec = Nao;

        Currency inssOut;
        const QDate datini = row[cDatini].toDate();
        const QDate datfim = row[cDatfim].toDate();
        for (const Vinculo &v : vinculos.value(matfun))
            if (datini.isValid() && datfim.isValid() && v.inicio <= datini && v.fim >= datfim) {
                inssOut = v.inssDesc;
                break;
            }

        bool nova = false;
        Linha &l = linhas.porPis(f.pis, matfun, &nova);
        l.codigo = matfun;
        l.numpis = f.pis;
        l.codcat = f.codcat;
        l.admissao = f.admissao;
        l.ctps = f.ctps;
        l.dataFgts = f.dataFgts;
        l.nascimento = f.nascimento;
        l.nome = f.nome;
        l.serie = f.serie;
        l.codoco = f.codoco;
        l.basFgtsFol = basFgts;
        // the worker's salário de contribuição, maternity pay included (Lei 8.212/1991 art. 28
        // §2º); the employer's base (BASEMP) leaves it out
        l.basInssFol = valor(row[cBasInss]);
        l.inssFol = valor(row[cInss]);
        l.funcao = texto(row[cFuncao]);
        l.codset = texto(row[cCodset]);
        l.cbo = cbo.value(f.funcao);
        l.adiDecFol = adiantamento.value(matfun);
        l.inssOut = inssOut;
        if (!decimoTerceiro)
            l.salfam += valor(row[cSalfam]);
        l.salmat += valor(row[cSalmat]);
        l.recFgts = rec;
        l.codCei = f.codCei;
        const int codaftFolha = row[cCodaft].toInt();
        l.codmov = codSefip.contains(codaftFolha) ? codSefip.value(codaftFolha) : QStringLiteral("XX");
        if (f.codcat == QStringLiteral("07"))
            l.codmov = QStringLiteral("ZZ");
        if (p.mes == 12) {
            Currency primeira = basePrimeiraParcela.value(matfun);
            if (primeira.isZero())
                primeira = adiantamentosAno.value(matfun);
            Currency d = decimoDezembro.value(matfun) - primeira;
            if (d < Currency())
                d = Currency();
            l.decimoFol = d;
        }
        if (afastamentos.contains(matfun)) {
            l.deslig = afastamentos.value(matfun).inicio;
            l.codaft = afastamentos.value(matfun).codigo;
        }
    }

    // Termination pass: the month's terminations (the latest copy of a worker last).
    if (!decimoTerceiro) {
        const auto rescisoes =
            con.execute(QStringLiteral("SELECT CODIGO, BASFGTS, BASINSS, INSS, INSSDEC, CODAFT, SAIDA, SALFAM, SALMAT, "
                                       "CODSET, DECIMO FROM RESCISOES WHERE MESANO = ? AND EMPRESA = ? "
                                       "AND STATUS <> 0 ORDER BY CODIGO, VIARES"),
                        {mesAno, p.empresa});
        for (const auto &row : rescisoes.rows) {
            const int matfun = row[0].toInt();
            const Funcionario f = cadastro.value(matfun);
            bool nova = false;
            Linha &l = linhas.porPis(f.pis, matfun, &nova);
            if (nova) {
                l.codigo = matfun;
                l.codcat = f.codcat;
                l.cbo = cbo.value(f.funcao);
                l.codoco = f.codoco;
                l.funcao = f.funcao;
                l.numpis = f.pis;
                l.nascimento = f.nascimento;
                l.admissao = f.admissao;
                l.nome = f.nome;
                l.ctps = f.ctps;
                l.dataFgts = f.dataFgts;
                l.serie = f.serie;
                l.recFgts = Sim;
                l.codCei = f.codCei;
            }
            const int codaft = row[5].toInt();
            l.basFgtsRes = valor(row[1]);
            l.basInssRes = valor(row[2]);
            l.inssRes = valor(row[3]) + valor(row[4]);
            l.inssDecRes = valor(row[4]);
            l.codaft = codaft;
            l.deslig = row[6].toDate();
            l.salfam = valor(row[7]);
            l.salmat = valor(row[8]);
            l.codset = texto(row[9]);
            l.codmov = codSefip.value(codaft);
            l.decimoRes = valor(row[10]);
            if (f.recFgts == 1)
                l.recFgts = Nao;
            // A worker on illness leave in the registry with no contribution base in
            // his own payroll row of the competence is left out of the collection.
            if (f.codaft == 116 && baseInssFolha.value(matfun).isZero())
                l.recFgts = Nao;
            if (p.mes == 12 && temDecimo.value(matfun))
                l.decimoRes = baseDecimo.value(matfun) - l.adiDecFol;
        }
    }

    // Self-employed pass: each receipt of the month adds to its provider's row.
    const auto recibos = con.execute(QStringLiteral("SELECT F.VL_BRUTO, F.INSS_VALOR, T.NOME, T.NIS, T.CODCAT, "
                                                    "T.CODCBO, T.CODOCO FROM TERCEIROS_FIN F "
                                                    "JOIN TERCEIROS T ON T.CODIGO = F.ID_TERCEIRO "
                                                    "WHERE F.MESANO = ? AND F.EMPRESA = ? ORDER BY F.CODIGO"),
                                     {mesAno, p.empresa});
    for (const auto &row : recibos.rows) {
        const QString nis = pisDe(texto(row[3]));
        bool nova = false;
        Linha &l = linhas.porPis(nis, QVariant(), &nova);
        if (nova) {
            l.codcat = texto(row[4]);
            l.cbo = texto(row[5]);
            l.codoco = texto(row[6]);
            l.funcao = QStringLiteral("     ");
            l.numpis = nis;
            l.nome = texto(row[2]);
        }
        l.basFgtsFol += valor(row[0]);
        l.inssFol += valor(row[1]);
    }
    return linhas.todas();
}

} // namespace

QString MesAnoSEFIP(int mes, int ano)
{
    return StrZero(mes, 2) + StrZero(ano, 4);
}

QString MesPendenteSEFIP(db::Connection &con, int empresa, const QString &mesAno)
{
    const auto r = con.execute(QStringLiteral("SELECT DISTINCT MESANO FROM SEFIP WHERE STATUS = 'P' AND EMPRESA = ? "
                                              "AND MESANO <> ? ORDER BY MESANO"),
                               {empresa, mesAno});
    return r.rows.empty() ? QString() : texto(r.rows[0][0]);
}

ConstrucaoSEFIP ConstroiSEFIP(db::Connection &con, const ParametrosSEFIP &p)
{
    using R = ConstrucaoSEFIP::Resultado;
    ConstrucaoSEFIP c;
    const QString mesAno = MesAnoSEFIP(p.mes, p.ano);

    // The lock is checked before "Zerar" may delete anything.
    const QString pendente = MesPendenteSEFIP(con, p.empresa, mesAno);
    if (!pendente.isEmpty()) {
        ShowMessage(QStringLiteral("Sefip do mês ") + pendente + QStringLiteral(" Não foi liberado"));
        c.resultado = R::MesPendente;
        return c;
    }
    if (p.zerar && !prompter().confirm(QStringLiteral("Deseja zerar os arquivos"), QStringLiteral("SEFIP"))) {
        c.resultado = R::Desistiu;
        return c;
    }

    const auto abertas = con.execute(QStringLiteral("SELECT R.CODIGO, F.NOME, R.SAIDA, R.CODAFT FROM RESCISOES R "
                                                    "LEFT JOIN FUNCIONARIOS F ON F.CODIGO = R.CODIGO AND F.EMP = R.EMPRESA "
                                                    "WHERE R.MESANO = ? AND R.EMPRESA = ? AND R.STATUS = 0 "
                                                    "ORDER BY R.CODIGO"),
                                     {mesAno, p.empresa});
    if (!abertas.rows.empty()) {
        for (const auto &row : abertas.rows)
            c.rescisoesAbertas.push_back({row[0].toInt(), texto(row[1]), row[2].toDate(), row[3].toInt()});
        c.resultado = R::RescisoesAbertas;
        return c;
    }

    c.faltaDocumentos = FaltaDocumentosSEFIP(con, p.empresa, mesAno);
    // Seeing the list never abandons the run: the clerk gets the list and the rows built.
    // The workers listed are not left out of the build (their rows go with the blank
    // documents), so the question says how many there are and what becomes of them.
    if (!c.faltaDocumentos.empty()
        && !prompter().confirm(TextoFaltaDocumentosSEFIP(c.faltaDocumentos), QStringLiteral("SEFIP")))
        c.faltaDocumentos.clear();

    const auto folha = con.execute(QStringLiteral("SELECT * FROM FOLGERAL WHERE MESANO = ? AND EMPRESA = ? "
                                                  "ORDER BY MATFUN"),
                                   {mesAno, p.empresa});
    c.folhas = int(folha.rows.size());
    if (folha.rows.empty()) {
        if (p.zerar)
            apagaCompetencia(con, p.empresa, mesAno);
        ShowMessage(QStringLiteral("Tabela Vazia provalvelmente a folha solicitada ainda não foi liberada"));
        c.resultado = R::SemFolha;
        return c;
    }

    if (!p.atualizar) {
        if (p.zerar)
            apagaCompetencia(con, p.empresa, mesAno);
        c.resultado = R::Mostrada;
        return c;
    }

    // The delete and the three passes are one unit: a failure rolls them back and
    // leaves the rows as they were.
    db::TransactionScope transacao(con);
    apagaCompetencia(con, p.empresa, mesAno);
    const std::vector<Linha> linhas = montaLinhas(con, p, folha);
    for (const Linha &l : linhas)
        insere(con, p.empresa, mesAno, l);
    transacao.commit();
    c.linhas = int(linhas.size());
    c.resultado = R::Construida;
    return c;
}

QString TextoFaltaDocumentosSEFIP(const std::vector<DocumentoFaltandoSEFIP> &lista)
{
    const int quantos = int(lista.size());
    const auto semPis = std::count_if(lista.begin(), lista.end(),
                                      [](const DocumentoFaltandoSEFIP &d) { return d.pis.trimmed().isEmpty(); });
    QString t = quantos == 1 ? QStringLiteral("Existe 1 funcionário com documentos faltando (PIS, CTPS ou data de "
                                              "nascimento). Ele entra no SEFIP com esses campos em branco")
                             : QStringLiteral("Existem %1 funcionários com documentos faltando (PIS, CTPS ou data de "
                                              "nascimento). Eles entram no SEFIP com esses campos em branco")
                                   .arg(quantos);
    if (semPis > 0)
        t += QStringLiteral("; sem PIS não há recolhimento de FGTS");
    return t + QStringLiteral(". Corrija o cadastro. Deseja visualizar");
}

std::vector<DocumentoFaltandoSEFIP> FaltaDocumentosSEFIP(db::Connection &con, int empresa, const QString &mesAno)
{
    const auto falta = con.execute(
        QStringLiteral("SELECT F.CODIGO, F.NOME, F.DNASCTO, F.PIS, F.CTPS, F.SERIE, S.NOMESEC FROM FOLGERAL G "
                       "JOIN FUNCIONARIOS F ON F.CODIGO = G.MATFUN AND F.EMP = G.EMPRESA "
                       "LEFT JOIN SECRETARIAS S ON S.EMPRESA = G.EMPRESA AND S.CODIGO = SUBSTRING(G.CODSET FROM 1 FOR 3) "
                       "WHERE G.MESANO = ? AND G.EMPRESA = ? AND F.RECFGTS = 0 "
                       "AND (COALESCE(TRIM(F.PIS), '') = '' OR COALESCE(TRIM(F.CTPS), '') = '' OR F.DNASCTO IS NULL) "
                       "ORDER BY F.NOME, F.CODIGO"),
        {mesAno, empresa});
    std::vector<DocumentoFaltandoSEFIP> lista;
    for (const auto &row : falta.rows)
        lista.push_back({row[0].toInt(), texto(row[1]), row[2].toDate(), texto(row[3]), texto(row[4]),
                         texto(row[5]), texto(row[6])});
    return lista;
}

QString ResumoSEFIP(db::Connection &con, int empresa, const QString &mesAno, int folhas)
{
    const auto r = con.execute(QStringLiteral("SELECT COUNT(*) FROM SEFIP WHERE MESANO = ? AND EMPRESA = ? "
                                              "AND REC_FGTS = 'Sim'"),
                               {mesAno, empresa});
    const int noSefip = r.rows.empty() ? 0 : r.rows[0][0].toInt();
    return QStringLiteral("Total de Funcionários..: ") + StrZero(folhas, 5) + QStringLiteral(" Na Zuzaz ") +
           StrZero(noSefip, 5) + QStringLiteral(" No SEFIP");
}

QString AlternaRecolhimentoSEFIP(const QString &atual)
{
    return atual.trimmed() == Sim ? Nao : Sim;
}

std::vector<NaoRecolhidoSEFIP> NaoRecolhidosSEFIP(db::Connection &con, int empresa, const QString &mesAno)
{
    QHash<QString, QString> recolhe;  // REC_FGTS by PIS
    for (const auto &row : con.execute(QStringLiteral("SELECT NUMPIS, REC_FGTS FROM SEFIP WHERE MESANO = ? "
                                                      "AND EMPRESA = ? ORDER BY ID_SEFIP"),
                                       {mesAno, empresa})
                               .rows)
        if (!recolhe.contains(texto(row[0])))
            recolhe.insert(texto(row[0]), texto(row[1]));
    const auto folha = con.execute(QStringLiteral("SELECT G.MATFUN, F.NOME, F.PIS, F.ADMISSAO, G.BASINSS, G.INSS "
                                                  "FROM FOLGERAL G "
                                                  "LEFT JOIN FUNCIONARIOS F ON F.CODIGO = G.MATFUN AND F.EMP = G.EMPRESA "
                                                  "WHERE G.MESANO = ? AND G.EMPRESA = ? ORDER BY F.NOME, G.MATFUN"),
                                   {mesAno, empresa});
    std::vector<NaoRecolhidoSEFIP> lista;
    for (const auto &row : folha.rows) {
        const QString pis = pisDe(texto(row[2]));
        const auto it = recolhe.find(pis);
        if (!pis.isEmpty() && it != recolhe.end() && it.value() != Nao)
            continue;
        lista.push_back({row[0].toInt(), texto(row[1]), texto(row[2]), row[3].toDate(), valor(row[4]),
                         valor(row[5])});
    }
    return lista;
}

DadosSEFIP CarregaDadosSEFIP(db::Connection &con, int empresa, int usuario, int mes, int ano)
{
    DadosSEFIP d;
    d.mes = mes;
    d.ano = ano;
    const QString mesAno = MesAnoSEFIP(mes, ano);

    const auto emp = con.execute(QStringLiteral("SELECT TIPOINSC, CNPJ, NOME, RESPON, ENDERECO, NUMERO, BAIRRO, "
                                                "NUMCEP, CIDADE, UF, FONE, EMAIL, ATIVIDADE, ALQRAT, SIMPLES, CODFPAS, "
                                                "CODTERCINSS, CODPAGGPS, CODRECSEFIP, ISENCAOFPAS "
                                                "FROM EMPRESA WHERE CODIGO = ?"),
                                 {empresa});
    if (!emp.rows.empty()) {
        const auto &r = emp.rows[0];
        EmpresaSEFIP &e = d.empresa;
        e.tipoInscricao = r[0].isNull() ? 1 : r[0].toInt();
        e.cnpj = texto(r[1]);
        e.nome = texto(r[2]);
        e.responsavel = texto(r[3]);
        e.endereco = texto(r[4]);
        e.numero = texto(r[5]);
        e.bairro = texto(r[6]);
        e.cep = texto(r[7]);
        e.cidade = texto(r[8]);
        e.uf = texto(r[9]);
        e.fone = texto(r[10]);
        e.email = texto(r[11]);
        e.cnae = texto(r[12]);
        e.aliquotaRat = valor(r[13]);
        e.simples = r[14].toInt();
        e.fpas = texto(r[15]);
        e.outrasEntidades = texto(r[16]);
        e.pagamentoGps = texto(r[17]);
        e.recolhimento = texto(r[18]);
        e.isencaoFpas = valor(r[19]);
    }

    const auto resp = con.execute(QStringLiteral("SELECT FIRST 1 CNPJ, NOME, CONTATO, ENDERECO, BAIRRO, CEP, CIDADE, "
                                                 "UF, FONE, HOME FROM SEFIP_RESPON ORDER BY CODIGO"));
    if (!resp.rows.empty()) {
        const auto &r = resp.rows[0];
        d.responsavel = ResponsavelSEFIP{texto(r[0]), texto(r[1]), texto(r[2]), texto(r[3]), texto(r[4]),
                                         texto(r[5]), texto(r[6]), texto(r[7]), texto(r[8]), texto(r[9])};
    }

    // The company's establishments in ascending order of inscription.
    const auto est = con.execute(QStringLiteral("SELECT CODIGO, TIPO_INSC, INSCRICAO, NOME, ENDERECO, BAIRRO, CEP, "
                                                "CIDADE, UF, GPS, STATUS FROM SEFIP_CADCEI WHERE EMPRESA = ? "
                                                "ORDER BY TIPO_INSC, INSCRICAO, CODIGO"),
                                 {empresa});
    for (const auto &r : est.rows)
        d.estabelecimentos.push_back({r[0].toInt(), texto(r[1]), texto(r[2]), texto(r[3]), texto(r[4]), texto(r[5]),
                                      texto(r[6]), texto(r[7]), texto(r[8]), texto(r[9]), texto(r[10])});

    QHash<int, QString> codSefip;
    for (const auto &row : con.execute(QStringLiteral("SELECT CODIGO, CODSEFIP FROM TABOCO")).rows)
        codSefip.insert(row[0].toInt(), texto(row[1]));

    // Each worker's termination of the competence: the latest copy.
    QHash<int, RescisaoSEFIP> rescisoes;
    for (const auto &row : con.execute(QStringLiteral("SELECT CODIGO, SAIDA, CODAFT, STATUS, RECFGTS FROM RESCISOES "
                                                      "WHERE MESANO = ? AND EMPRESA = ? ORDER BY CODIGO, VIARES"),
                                       {mesAno, empresa})
                               .rows) {
        RescisaoSEFIP r;
        r.saida = row[1].toDate();
        r.codaft = row[2].toInt();
        r.status = row[3].toInt();
        r.recFgts = row[4].isNull() ? 1 : row[4].toInt();
        r.movimento = codSefip.value(r.codaft);
        rescisoes.insert(row[0].toInt(), r);
    }

    const auto linhas = con.execute(
        QStringLiteral("SELECT S.CODIGO, S.NUMPIS, S.NOME, S.ADMISSAO, S.CODCAT, S.CTPS, S.SERIE, S.DATAFGTS, "
                       "S.DNASCTO, S.CBOSEFIP, S.CODOCO, S.CODAFT, S.DESLIG, S.COD_CEI, S.REC_FGTS, S.BASFGTS_FOL, "
                       "S.BASFGTS_RES, S.BASINSS_FOL, S.DECIMO_FOL, S.DECIMO_RES, S.ADIDEC_FOL, S.INSS_FOL, "
                       "S.INSS_OUT, S.SALFAM, S.SALMAT FROM SEFIP S "
                       "WHERE S.MESANO = ? AND S.EMPRESA = ? AND (S.CODSET IS NULL OR EXISTS (SELECT 1 FROM SETUSU U "
                       "WHERE U.CODIGO = S.CODSET AND U.EMPRESA = S.EMPRESA AND U.CODUSU = ? AND U.IMPRIM = 0)) "
                       "ORDER BY S.NUMPIS, S.ADMISSAO, S.ID_SEFIP"),
        {mesAno, empresa, usuario});
    for (const auto &r : linhas.rows) {
        TrabalhadorSEFIP t;
        t.codigo = r[0].toInt();
        t.pis = texto(r[1]);
        t.nome = texto(r[2]);
        t.admissao = r[3].toDate();
        t.categoria = texto(r[4]);
        t.ctps = texto(r[5]);
        t.serie = texto(r[6]);
        t.dataFgts = r[7].toDate();
        t.nascimento = r[8].toDate();
        t.cbo = texto(r[9]);
        t.ocorrencia = texto(r[10]);
        t.codaft = r[11].toInt();
        t.movimento = codSefip.value(t.codaft);
        t.deslig = r[12].toDate();
        t.estabelecimento = r[13].toInt();
        t.recolhe = texto(r[14]);
        t.basFgtsFol = valor(r[15]);
        t.basFgtsRes = valor(r[16]);
        t.basInssFol = valor(r[17]);
        t.decimoFol = valor(r[18]);
        t.decimoRes = valor(r[19]);
        t.adiantamentoDecimo = valor(r[20]);
        t.inssFol = valor(r[21]);
        t.inssOutros = valor(r[22]);
        t.salarioFamilia = valor(r[23]);
        t.salarioMaternidade = valor(r[24]);
        if (!r[0].isNull() && rescisoes.contains(t.codigo))
            t.rescisao = rescisoes.value(t.codigo);
        d.trabalhadores.push_back(t);
    }
    return d;
}

bool SalvaArquivoSEFIP(db::Connection &con, int empresa, int mes, int ano, const QString &pasta,
                       const QString &pastaDigitada)
{
    const QString origem = QDir(pasta).filePath(ArquivoSEFIP::nomeArquivo());
    if (!QFile::exists(origem)) {
        ShowMessage(QStringLiteral("Arquivo SEFIP.RE não localizado em ") + pastaDigitada);
        return false;
    }
    TextFileReader leitor(TextEncoding::Windows1252);
    if (!leitor.open(origem)) {
        ShowMessage(QStringLiteral("Não foi possível ler o arquivo SEFIP.RE: ") + leitor.errorString());
        return false;
    }
    const QString competencia = fixedField(leitor.atEnd() ? QString() : leitor.readLine(), 292, 6);
    if (competencia != CompetenciaSEFIP(mes, ano)) {
        ShowMessage(QStringLiteral("Arquivo SEFIP.RE é do mês :") + competencia);
        return false;
    }
    if (!prompter().confirm(QStringLiteral("Atenção ao salvar o arquivo vc não poderá mais Fazer Alterações na folha ?"),
                            QStringLiteral("S E F I P")))
        return false;

    const QString mesAno = MesAnoSEFIP(mes, ano);
    const QString nome = QStringLiteral("SEFIP_") + mesAno + QStringLiteral(".RE");
    const QString destino = QDir(pasta).filePath(nome);
    if (QFile::exists(destino)) {
        ShowMessage(QStringLiteral("Já existe o arquivo %1 em %2; o arquivo SEFIP.RE não foi salvo e a competência "
                                   "continua pendente.")
                        .arg(nome, pastaDigitada));
        return false;
    }
    if (!QFile::rename(origem, destino)) {
        ShowMessage(QStringLiteral("Não foi possível renomear SEFIP.RE para %1 em %2; a competência continua "
                                   "pendente.")
                        .arg(nome, pastaDigitada));
        return false;
    }
    try {
        con.execute(QStringLiteral("UPDATE SEFIP SET STATUS = 'L' WHERE MESANO = ? AND EMPRESA = ?"), {mesAno, empresa});
    } catch (...) {
        // The rows stay pending: the file goes back to the name "Salvar Arq" looks for.
        QFile::rename(destino, origem);
        throw;
    }
    ShowMessage(QStringLiteral("Arquivo salvo com sucesso"));
    return true;
}

void AtribuiEstabelecimentosSEFIP(db::Connection &con, int empresa, const QString &mesAno)
{
    const auto est = con.execute(QStringLiteral("SELECT CODIGO, SETOR FROM SEFIP_CADCEI WHERE EMPRESA = ? AND CODIGO > 0 "
                                                "ORDER BY CODIGO"),
                                 {empresa});
    db::TransactionScope transacao(con);
    for (const auto &row : est.rows) {
        con.execute(QStringLiteral("UPDATE FOLGERAL SET COD_CEI = ? WHERE MESANO = ? AND CODSET = ? AND EMPRESA = ?"),
                    {row[0], mesAno, row[1], empresa});
        con.execute(QStringLiteral("UPDATE FUNCIONARIOS SET CODCEI = ? WHERE SETOR = ? AND EMP = ?"),
                    {row[0], row[1], empresa});
    }
    transacao.commit();
}

void CorrigeCBOSEFIP(db::Connection &con, int empresa, int tabela, const QString &funcao, const QString &codCbo,
                     const QString &cboSefip)
{
    con.execute(QStringLiteral("UPDATE CARGOSSALARIOS SET CODCBO = ?, CBOSEFIP = ? WHERE CODIGO = ? AND EMPRESA = ? "
                               "AND TABELA = ?"),
                {codCbo, cboSefip, funcao, empresa, tabela});
}

} // namespace zuzaz
