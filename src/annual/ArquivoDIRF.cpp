#include "ArquivoDIRF.h"

#include "data/RotinasTexto.h"
#include "platform/db/FbConnection.h"
#include "platform/textfile/TextFile.h"

#include <QDate>

namespace zuzaz {

namespace {

using Linha = std::map<QString, QVariant>;

Linha linhaDe(const db::QueryResult &r, size_t i)
{
    Linha l;
    for (size_t c = 0; c < r.columns.size(); ++c)
        l[r.columns[c].name.toUpper()] = r.rows[i][c];
    return l;
}

QString tx(const Linha &l, const char *campo)
{
    const auto it = l.find(QLatin1String(campo));
    return it == l.end() || it->second.isNull() ? QString() : it->second.toString();
}

Currency vl(const Linha &l, const QString &campo)
{
    const auto it = l.find(campo);
    return it == l.end() ? Currency() : Currency::fromVariant(it->second).value_or(Currency());
}

QString texto(const QString &v, int n)
{
    return PreencheEspacos(v, n, 0);
}

QString zeros(const QString &v, int n)
{
    return ZeroEsquerda(v, n);
}

QString data(const QVariant &v)
{
    return v.isNull() ? QString() : v.toDate().toString(QStringLiteral("yyyyMMdd"));
}

// The decimal text of an amount without needless zeros, with a decimal comma.
QString decimalSimples(const Currency &v)
{
    QString s = v.toPlainText(4);
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(QLatin1Char('.')))
            s.chop(1);
    }
    return s.replace(QLatin1Char('.'), QLatin1Char(','));
}

const char *const Meses[] = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN", "JUL",
                             "AGO", "SET", "OUT", "NOV", "DEZ", "DEC"};

struct Leiaute {
    QString cabecalho;      // identifier and reference year
    QString identificador;  // layout identifier
    bool reciboZeros;       // receipt field "000000000000" instead of empty
    bool ramal;             // RESPO carries the extension
    bool decpjCampo10;      // DECPJ carries the "N" of field 10
    bool bpfdecCompleto;    // BPFDEC with five fields
    bool dependentesPlano;  // TPSE with amount 13 followed by DTPSE
    bool registraLinhas;
};

const Leiaute *leiaute(const QString &ano)
{
    static const std::map<QString, Leiaute> l{
        {QStringLiteral("2016"),
         {QStringLiteral("Dirf|2017|"), QStringLiteral("P49VS72"), true, true, false, false, true, false}},
        {QStringLiteral("2017"),
         {QStringLiteral("Dirf|2018|"), QStringLiteral("Q84FV63"), false, false, true, true, true, true}},
        {QStringLiteral("2018"),
         {QStringLiteral("Dirf|2019|"), QStringLiteral("T17BS45"), false, false, true, true, true, true}},
        {QStringLiteral("2019"),
         {QStringLiteral("Dirf|2020|"), QStringLiteral("AT65HD8"), false, false, true, true, false, true}},
        {QStringLiteral("2020"),
         {QStringLiteral("Dirf|2021|"), QStringLiteral("VR4QLM8"), false, false, true, true, false, true}},
    };
    const auto it = l.find(ano);
    return it == l.end() ? nullptr : &it->second;
}

} // namespace

ArquivoDIRF::ArquivoDIRF(db::Connection &conexao)
    : m_con(conexao)
{
}

QString ArquivoDIRF::ConvValor(int largura, const Currency &valor)
{
    const Currency v = valor > Currency() ? valor : Currency();
    const std::int64_t centavos = v.rounded(2, Rounding::HalfAwayZero).raw() / 100;
    return StrZero(centavos, largura);
}

bool ArquivoDIRF::temLeiaute(const QString &anoBase)
{
    return leiaute(anoBase) != nullptr;
}

QString ArquivoDIRF::nomeArquivo(const QString &pasta, const QString &anoBase)
{
    return pasta + QStringLiteral("DIRF") + anoBase + QStringLiteral(".TXT");
}

bool ArquivoDIRF::grava(const QString &caminho, const QString &anoBase, const QString &anoResumo, int empresa,
                        bool retificadora)
{
    m_linhas.clear();
    m_erro.clear();
    const Leiaute *lt = leiaute(anoBase);

    TextFileWriter arq(TextEncoding::Windows1252, LineEnding::CrLf);
    if (!arq.open(caminho)) {
        m_erro = arq.errorString();
        return false;
    }
    if (lt) {
        auto &con = m_con;
        const auto empRes = con.execute(QStringLiteral("SELECT * FROM EMPRESA WHERE CODIGO = ?"), {empresa});
        const Linha emp = empRes.rows.empty() ? Linha() : linhaDe(empRes, 0);

        int numero = 1;
        auto escreve = [&](const QString &linha, const QString &tipo, int matfun, const QString &cpf,
                           const QString &nome, const QString &nomeDep) {
            arq.writeLine(linha);
            if (lt->registraLinhas)
                m_linhas.append({numero, tipo, matfun, cpf, nome.left(40), nomeDep.left(40)});
            ++numero;
        };
        auto registro = [&](const QString &tipo, const QStringList &campos, int matfun = 0, const QString &cpf = {},
                            const QString &nome = {}, const QString &nomeDep = {}) {
            QString l = tipo + QLatin1Char('|');
            for (const QString &c : campos)
                l += c + QLatin1Char('|');
            escreve(l, tipo, matfun, cpf, nome, nomeDep);
        };

        // Header, responsible person, declarant and withholding code.
        escreve(lt->cabecalho + anoBase + QLatin1Char('|') + (retificadora ? QStringLiteral("S") : QStringLiteral("N")) +
                    QLatin1Char('|') + (lt->reciboZeros ? QStringLiteral("000000000000") : QString()) +
                    QLatin1Char('|') + lt->identificador + QLatin1Char('|'),
                QStringLiteral("Dirf"), 0, {}, {}, {});
        registro(QStringLiteral("RESPO"),
                 {zeros(tx(emp, "CPFRES"), 11), texto(tx(emp, "NOMERES"), 60), zeros(tx(emp, "DDD_RESPONSAVEL"), 2),
                  QStringLiteral("9") + zeros(tx(emp, "FONE_RESPONSAVEL"), 8),
                  lt->ramal ? zeros(tx(emp, "RAMAL_RESPONSAVEL"), 6) : QString(),
                  QStringLiteral("9") + zeros(tx(emp, "FAX_RESPONSAVEL"), 8), texto(tx(emp, "EMAIL_RESPONSAVEL"), 50)});
        QStringList decpj{texto(tx(emp, "CNPJ"), 14),
                          texto(tx(emp, "NOME"), 150),
                          StrZero(tx(emp, "COD_NATUREZA_DIRF").trimmed().toLongLong(), 1),
                          zeros(tx(emp, "CPFRES"), 11),
                          tx(emp, "OSTENSIVO"),
                          tx(emp, "DEPOSITARIO"),
                          tx(emp, "ADMINISTRADORA"),
                          tx(emp, "PAGOU_RENDIMENTO"),
                          tx(emp, "PLANOSAUDE")};
        if (lt->decpjCampo10)
            decpj << QStringLiteral("N");
        decpj << tx(emp, "PAG_RELACIONADO_COPA") << tx(emp, "DECLARACAO_ESPECIAL") << QString();
        registro(QStringLiteral("DECPJ"), decpj);
        registro(QStringLiteral("IDREC"), {zeros(tx(emp, "COD_RECEITA_DIRF"), 4)});

        const auto resumo = con.execute(
            QStringLiteral("SELECT R.*, F.NOME, F.PREV_COMP, F.DEPEND_PLANO, F.PLANO_SAUDE AS CODPLANO "
                           "FROM RESUMO_ANUAL R "
                           "LEFT JOIN FUNCIONARIOS F ON (F.CODIGO = R.CODIGO AND F.EMP = R.EMPRESA) "
                           "WHERE R.ANO = ? AND R.EMPRESA = ? AND R.IMPRIM = 0 ORDER BY R.CPF"),
            {anoResumo, empresa});

        auto complementar = [&](const Linha &b) {
            const auto inf = con.execute(
                QStringLiteral("SELECT T.CNPJ, R.CODRDE, TR.DESCRICAO, SUM(R.VALOR) FROM RDEGERAL R "
                               "INNER JOIN TABREMDESC TR ON (TR.CODIGO = R.CODRDE AND TR.EMPRESA = R.EMPRESA) "
                               "INNER JOIN TERCEIROS T ON (T.CODIGO = TR.COD_TERCEIRO) "
                               "WHERE R.MATFUN = ? AND R.EMPRESA = ? AND SUBSTRING(R.MESANO FROM 3 FOR 4) = ? "
                               "GROUP BY T.CNPJ, R.CODRDE, TR.DESCRICAO"),
                {b.at(QStringLiteral("CODIGO")), empresa, anoBase});
            QString t;
            for (const auto &r : inf.rows)
                t += r[0].toString() + QStringLiteral("> ") + r[2].toString() + QStringLiteral(" R$:") +
                     decimalSimples(Currency::fromVariant(r[3]).value_or(Currency())) + QStringLiteral("/ ");
            return std::make_pair(!inf.rows.empty(), t);
        };

        Linha b;
        for (size_t i = 0; i < resumo.rows.size(); ++i) {
            b = linhaDe(resumo, i);
            const int matfun = b.at(QStringLiteral("CODIGO")).toInt();
            const QString cpf = tx(b, "CPF");
            const QString nome = tx(b, "NOME");
            const auto deps = con.execute(
                QStringLiteral("SELECT CPF, NASCTO, NOME, TIPODEP FROM DEPENDENTES WHERE MATFUN = ? AND EMP = ? "
                               "AND PENSAO = 'S' ORDER BY CODIGO"),
                {matfun, empresa});
            QStringList bpf{texto(cpf, 11), texto(nome, 60), QString()};
            if (lt->bpfdecCompleto)
                bpf << (deps.rows.empty() ? QStringLiteral("N") : QStringLiteral("S"))
                    << (b.count(QStringLiteral("PREV_COMP")) && b.at(QStringLiteral("PREV_COMP")).toLongLong() > 0
                            ? QStringLiteral("S")
                            : QStringLiteral("N"));
            registro(QStringLiteral("BPFDEC"), bpf, matfun, cpf, nome);

            auto familia = [&](const QString &prefixo) {
                QStringList c;
                for (const char *m : Meses)
                    c << ConvValor(13, vl(b, prefixo + QLatin1String(m)));
                return c;
            };
            auto soma = [&](const QString &prefixo, int meses) {
                Currency s;
                for (int m = 0; m < meses; ++m)
                    s += vl(b, prefixo + QLatin1String(Meses[m]));
                return s;
            };
            auto valores = [&](const QString &tipo, const QString &prefixo) {
                registro(tipo, familia(prefixo), matfun, cpf, nome);
            };
            valores(QStringLiteral("RTRT"), QStringLiteral("REND"));
            if (soma(QStringLiteral("AC"), 12) > Currency())
                valores(QStringLiteral("RIDAC"), QStringLiteral("AC"));
            if (soma(QStringLiteral("ID"), 12) > Currency())
                valores(QStringLiteral("RIIRP"), QStringLiteral("ID"));
            if (soma(QStringLiteral("AP"), 12) > Currency())
                valores(QStringLiteral("RIAP"), QStringLiteral("AP"));
            if (soma(QStringLiteral("INSS"), 13) > Currency())
                valores(QStringLiteral("RTPO"), QStringLiteral("INSS"));
            if (soma(QStringLiteral("PEN"), 13) > Currency()) {
                QStringList infpa{QString(), QString(), texto(QString(), 60), QString()};
                QString nomeDep;
                if (!deps.rows.empty()) {
                    const auto &d = deps.rows[0];
                    nomeDep = d[2].toString();
                    infpa = {d[0].toString(), data(d[1]), texto(nomeDep, 60), d[3].toString()};
                }
                registro(QStringLiteral("INFPA"), infpa, matfun, cpf, nome, nomeDep);
                valores(QStringLiteral("RTPA"), QStringLiteral("PEN"));
                valores(QStringLiteral("RTDP"), QStringLiteral("DED"));
            }
            if (soma(QStringLiteral("IRRF"), 13) > Currency())
                valores(QStringLiteral("RTIRF"), QStringLiteral("IRRF"));
        }

        // Health-plan holders: one operator, the first holder's, for the whole file.
        bool secao = false;
        for (size_t i = 0; i < resumo.rows.size(); ++i) {
            const Linha h = linhaDe(resumo, i);
            if (vl(h, QStringLiteral("PLANO_SAUDE")) <= Currency())
                continue;
            b = h;
            const int matfun = h.at(QStringLiteral("CODIGO")).toInt();
            const QString cpf = tx(h, "CPF");
            const QString nome = tx(h, "NOME");
            if (!secao) {
                secao = true;
                registro(QStringLiteral("PSE"), {}, matfun, cpf, nome);
                const auto op = con.execute(QStringLiteral("SELECT CNPJ, NOME, CNES FROM PLANO_SAUDE WHERE CODIGO = ?"),
                                            {h.at(QStringLiteral("CODPLANO"))});
                if (!op.rows.empty())
                    registro(QStringLiteral("OPSE"),
                             {zeros(op.rows[0][0].toString(), 14), texto(op.rows[0][1].toString(), 150),
                              zeros(op.rows[0][2].toString(), 6)},
                             matfun, cpf, nome, op.rows[0][1].toString());
            }
            const qint64 n = h.count(QStringLiteral("DEPEND_PLANO")) ? h.at(QStringLiteral("DEPEND_PLANO")).toLongLong() : 0;
            const Currency total = vl(h, QStringLiteral("PLANO_SAUDE"));
            const Currency parte = n > 0 ? total.mulDiv(1, n + 1) : total;
            const auto depPlano = con.execute(
                QStringLiteral("SELECT CPF, NASCTO, NOME, TIPODEP FROM DEPENDENTES WHERE MATFUN = ? AND EMP = ? "
                               "AND DEPPLANO = 0 ORDER BY CPF, NASCTO"),
                {matfun, empresa});
            const QString primeiroDep = depPlano.rows.empty() ? QString() : depPlano.rows[0][2].toString();
            registro(QStringLiteral("TPSE"),
                     {zeros(cpf, 11), texto(nome, 60), ConvValor(lt->dependentesPlano ? 13 : 9, parte)}, matfun, cpf,
                     nome, primeiroDep);
            if (lt->dependentesPlano) {
                for (const auto &d : depPlano.rows) {
                    if (!d[1].isNull() && QString::number(d[1].toDate().year()) > anoBase)
                        continue;
                    registro(QStringLiteral("DTPSE"),
                             {d[0].toString(), data(d[1]), texto(d[2].toString(), 60), d[3].toString(),
                              ConvValor(13, parte)},
                             matfun, cpf, nome, d[2].toString());
                }
            }
            const auto [temInf, inf] = complementar(h);
            if (temInf)
                registro(QStringLiteral("INF"), {texto(cpf, 11), texto(inf, 200)}, matfun, cpf, nome);
        }

        registro(QStringLiteral("FIMDirf"), {}, b.empty() ? 0 : b.at(QStringLiteral("CODIGO")).toInt(),
                 tx(b, "CPF"), tx(b, "NOME"));
    }
    if (!arq.commit()) {
        m_erro = arq.errorString();
        return false;
    }
    return true;
}

} // namespace zuzaz
