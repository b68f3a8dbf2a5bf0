#include "ArquivoDIRF.h"

#include "MesesDoAno.h"
#include "data/DigitosVerificadores.h"
#include "data/RegistroFixo.h"
#include "data/RotinasTexto.h"
#include "platform/db/FbConnection.h"
#include "platform/textfile/CaracteresProibidos.h"
#include "platform/textfile/TextFile.h"

#include <QDate>
#include <map>
#include <optional>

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

enum class Recibo { Vazio, Zeros, Texto };
enum class Respo { L2010, L2011, L2012, L2016, Novo };
enum class Decpj { L2010, L2011, L2012, L2014, L2016, Novo };
enum class Plano { Nenhum, L2014, L2016, Novo };

// What the layout of a base year writes.
struct Leiaute {
    QString cabecalho;      // identifier and reference year
    QString identificador;  // layout identifier
    Recibo recibo;
    Respo respo;
    Decpj decpj;
    Plano plano;
    bool beneficiarioNovo;  // value records by their conditions (else RTRT, RTPO, [RTPA,] RTDP, RTIRF always)
    bool bpfdecCompleto;    // BPFDEC with five fields
    bool rtpa;              // the older value records carry RTPA
    bool segdec;            // RTRT's 13th field from SEGDEC
    int largura;            // digits of the monthly amounts
    bool infAoFinal;        // a second pass writes INF after the last beneficiary
    bool registraLinhas;
};

const Leiaute *leiaute(const QString &ano)
{
    auto antigo = [](QString cab, QString id, Recibo r, Respo rs, Decpj d, Plano p, bool rtpa, bool segdec,
                     int largura, bool inf) {
        return Leiaute{cab, id, r, rs, d, p, false, false, rtpa, segdec, largura, inf, false};
    };
    auto novo = [](QString cab, QString id, Recibo r, Respo rs, Decpj d, Plano p, bool bpfdec, bool linhas) {
        return Leiaute{cab, id, r, rs, d, p, true, bpfdec, false, false, 13, false, linhas};
    };
    static const std::map<QString, Leiaute> l{
        // The header's reference year is the base year + 1 (the year the return is
        // delivered), and each year has its own layout identifier (Receita Federal's DIRF
        // instructions of each year: 2014 "F8UCL6S", 2015 "M1LB5V2"). The identifier of the
        // 2010 base year ("6E0E0AF") could not be checked against a public copy of that
        // year's layout and is kept as this system has always written it.
        {QStringLiteral("2010"), antigo(QStringLiteral("DIRF|2011|"), QStringLiteral("6E0E0AF"), Recibo::Vazio,
                                        Respo::L2010, Decpj::L2010, Plano::Nenhum, false, false, 15, false)},
        {QStringLiteral("2011"), antigo(QStringLiteral("Dirf|2012|"), QStringLiteral("1A4MA1R"), Recibo::Texto,
                                        Respo::L2011, Decpj::L2011, Plano::Nenhum, false, true, 13, true)},
        {QStringLiteral("2012"), antigo(QStringLiteral("Dirf|2013|"), QStringLiteral("7C2DE7J"), Recibo::Texto,
                                        Respo::L2012, Decpj::L2012, Plano::Nenhum, false, true, 13, true)},
        {QStringLiteral("2013"), antigo(QStringLiteral("Dirf|2014|"), QStringLiteral("F8UCL6S"), Recibo::Texto,
                                        Respo::L2012, Decpj::L2012, Plano::Nenhum, false, true, 13, true)},
        {QStringLiteral("2014"), antigo(QStringLiteral("Dirf|2015|"), QStringLiteral("M1LB5V2"), Recibo::Texto,
                                        Respo::L2012, Decpj::L2014, Plano::L2014, true, true, 13, false)},
        {QStringLiteral("2016"), novo(QStringLiteral("Dirf|2017|"), QStringLiteral("P49VS72"), Recibo::Zeros,
                                      Respo::L2016, Decpj::L2016, Plano::L2016, false, false)},
        {QStringLiteral("2017"), novo(QStringLiteral("Dirf|2018|"), QStringLiteral("Q84FV63"), Recibo::Vazio,
                                      Respo::Novo, Decpj::Novo, Plano::L2016, true, true)},
        {QStringLiteral("2018"), novo(QStringLiteral("Dirf|2019|"), QStringLiteral("T17BS45"), Recibo::Vazio,
                                      Respo::Novo, Decpj::Novo, Plano::L2016, true, true)},
        {QStringLiteral("2019"), novo(QStringLiteral("Dirf|2020|"), QStringLiteral("AT65HD8"), Recibo::Vazio,
                                      Respo::Novo, Decpj::Novo, Plano::Novo, true, true)},
        {QStringLiteral("2020"), novo(QStringLiteral("Dirf|2021|"), QStringLiteral("VR4QLM8"), Recibo::Vazio,
                                      Respo::Novo, Decpj::Novo, Plano::Novo, true, true)},
    };
    const auto it = l.find(ano);
    return it == l.end() ? nullptr : &it->second;
}

} // namespace

ArquivoDIRF::ArquivoDIRF(db::Connection &conexao, db::Connection *auxiliar)
    : m_con(conexao)
    , m_aux(auxiliar)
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

bool ArquivoDIRF::grava(const Parametros &par)
{
    m_linhas.clear();
    m_erro.clear();
    const Leiaute *lt = leiaute(par.anoBase);
    // Refused before the file is opened, so an earlier file stays as it was.
    if (!lt) {
        m_erro = QStringLiteral("Não há leiaute da DIRF para o ano base ") + par.anoBase +
                 QStringLiteral("; arquivo não gerado.");
        return false;
    }
    if (par.anoBase != par.anoResumo) {
        m_erro = QStringLiteral("O ano base %1 é diferente do ano do resumo aberto (%2): clique em Executar com o "
                                "ano %1 antes de gravar; arquivo não gerado.")
                     .arg(par.anoBase, par.anoResumo);
        return false;
    }
    const QString reciboInformado = par.recibo.trimmed();
    if (par.retificadora && lt->respo != Respo::L2010) {
        bool digitos = !reciboInformado.isEmpty() && reciboInformado.size() <= 12;
        for (QChar c : reciboInformado)
            digitos = digitos && c.isDigit();
        if (!digitos) {
            m_erro = QStringLiteral("Número do recibo da declaração retificada deve ter até 12 números "
                                    "(informado \"%1\"); arquivo não gerado.")
                         .arg(reciboInformado);
            return false;
        }
    }

    // Every beneficiary written is named and identified by the 11 digits of his CPF.
    const auto beneficiarios = m_con.execute(
        QStringLiteral("SELECT R.CODIGO, R.CPF, F.NOME FROM RESUMO_ANUAL R "
                       "LEFT JOIN FUNCIONARIOS F ON (F.CODIGO = R.CODIGO AND F.EMP = R.EMPRESA) "
                       "WHERE R.ANO = ? AND R.EMPRESA = ? AND R.IMPRIM = 0 ORDER BY R.CPF"),
        {par.anoResumo, par.empresa});
    for (const auto &b : beneficiarios.rows) {
        const QString cpf = b[1].isNull() ? QString() : b[1].toString().trimmed();
        const QString nome = b[2].isNull() ? QString() : b[2].toString().trimmed();
        const QString quem = nome.isEmpty() ? QStringLiteral("Funcionário %1").arg(b[0].toLongLong()) : nome;
        bool digitos = cpf.size() == 11;
        for (QChar c : cpf)
            digitos = digitos && c.isDigit();
        if (nome.isEmpty())
            m_erro = quem + QStringLiteral(" - Nome do beneficiário não informado; arquivo não gerado.");
        else if (!digitos)
            m_erro = quem + QStringLiteral(" - CPF deve ter 11 números (informado \"%1\"); arquivo não gerado.").arg(cpf);
        else if (!DigitoCPF(cpf, DocumentoCPF))
            m_erro = quem + QStringLiteral(" - ") + TextoDigitoInvalido(QStringLiteral("CPF"), cpf) +
                     QStringLiteral(" Arquivo não gerado.");
        if (!m_erro.isEmpty())
            return false;
    }
    // The declarant's CNPJ and its responsible's CPF, with their check digits.
    {
        const auto e = m_con.execute(QStringLiteral("SELECT CNPJ, CPFRES FROM EMPRESA WHERE CODIGO = ?"), {par.empresa});
        const QString cnpj = e.rows.empty() || e.rows[0][0].isNull() ? QString() : NumeroSemPontuacao(e.rows[0][0].toString());
        // The responsible's CPF is written zero-filled to its 11 digits.
        QString cpfRes = e.rows.empty() || e.rows[0][1].isNull() ? QString() : NumeroSemPontuacao(e.rows[0][1].toString());
        if (!cpfRes.isEmpty() && cpfRes.size() < 11)
            cpfRes = cpfRes.rightJustified(11, QLatin1Char('0'));
        if (cnpj.size() != 14 || !DigitoCPF(cnpj, DocumentoCNPJ))
            m_erro = cnpj.isEmpty() ? QStringLiteral("Empresa - CNPJ não informado; arquivo não gerado.")
                                    : QStringLiteral("Empresa - ") + TextoDigitoInvalido(QStringLiteral("CNPJ"), cnpj) +
                                          QStringLiteral(" Arquivo não gerado.");
        else if (!cpfRes.isEmpty() && (cpfRes.size() != 11 || !DigitoCPF(cpfRes, DocumentoCPF)))
            m_erro = QStringLiteral("Empresa - ") + TextoDigitoInvalido(QStringLiteral("CPF do responsável"), cpfRes) +
                     QStringLiteral(" Arquivo não gerado.");
        if (!m_erro.isEmpty())
            return false;
    }

    TextFileWriter arq(TextEncoding::Windows1252, LineEnding::CrLf);
    if (!arq.open(par.caminho)) {
        m_erro = arq.errorString();
        return false;
    }
    // A text with a control character or the file's "|" would break the records: the
    // file is given up (an earlier one stays as it was), naming the person and the field.
    struct Recusa {
        QString texto;
    };
    try {
        auto &con = m_con;
        const auto empRes = con.execute(QStringLiteral("SELECT * FROM EMPRESA WHERE CODIGO = ?"), {par.empresa});
        const Linha emp = empRes.rows.empty() ? Linha() : linhaDe(empRes, 0);

        // A dependant's CPF may be blank; an informed one, and the plan operator's CNPJ,
        // carry their check digits.
        auto confere = [](const QString &quem, const QString &campo, const QString &numero, int tipo) {
            const QString n = NumeroSemPontuacao(numero);
            if (!n.isEmpty() && (n.size() != (tipo == DocumentoCNPJ ? 14 : 11) || !DigitoCPF(n, tipo)))
                throw Recusa{quem + QStringLiteral(" - ") + TextoDigitoInvalido(campo, n)};
        };
        int numero = 1;
        auto quemDaLinha = [](int matfun, const QString &nome) {
            if (!nome.trimmed().isEmpty())
                return nome.trimmed();
            return matfun ? QStringLiteral("Funcionário %1").arg(matfun) : QStringLiteral("Empresa");
        };
        auto escreve = [&](const QString &linha, const QString &tipo, int matfun, const QString &cpf,
                           const QString &nome, const QString &nomeDep) {
            if (const QString t = TextoCaractereProibido(QStringLiteral("Registro ") + tipo, linha); !t.isEmpty())
                throw Recusa{quemDaLinha(matfun, nome) + QStringLiteral(" - ") + t};
            arq.writeLine(linha);
            if (lt->registraLinhas)
                m_linhas.append({numero, tipo, matfun, cpf, nome.left(40), nomeDep.left(40)});
            ++numero;
        };
        auto registro = [&](const QString &tipo, const QStringList &campos, int matfun = 0, const QString &cpf = {},
                            const QString &nome = {}, const QString &nomeDep = {}) {
            QString l = tipo + QLatin1Char('|');
            for (qsizetype i = 0; i < campos.size(); ++i) {
                const QString campo = QStringLiteral("Campo %1 do registro %2").arg(i + 2).arg(tipo);
                if (const QString t = TextoCaractereProibido(campo, campos[i], u"|"); !t.isEmpty())
                    throw Recusa{quemDaLinha(matfun, nomeDep.isEmpty() ? nome : nomeDep) + QStringLiteral(" - ") + t};
                l += campos[i] + QLatin1Char('|');
            }
            escreve(l, tipo, matfun, cpf, nome, nomeDep);
        };

        // Header.
        const bool antigo2010 = lt->respo == Respo::L2010;
        // A rectifying return names the receipt of the return it replaces (12 digits);
        // an original one leaves the field as its layout has it.
        const bool retifica = !antigo2010 && par.retificadora;
        QString recibo;
        if (lt->recibo == Recibo::Texto)
            recibo = texto(par.recibo, 12);
        else if (retifica)
            recibo = zeros(reciboInformado, 12);
        else if (lt->recibo == Recibo::Zeros)
            recibo = QStringLiteral("000000000000");
        const QString indicador = retifica ? QStringLiteral("S") : QStringLiteral("N");
        escreve(lt->cabecalho + (antigo2010 ? par.anoResumo : par.anoBase) + QLatin1Char('|') + indicador +
                    QLatin1Char('|') + recibo + QLatin1Char('|') + lt->identificador + QLatin1Char('|'),
                QStringLiteral("Dirf"), 0, {}, {}, {});

        // Responsible person.
        const QString cpfRes = tx(emp, "CPFRES");
        QStringList respo;
        switch (lt->respo) {
        case Respo::L2010:
            respo = {texto(cpfRes, 11), texto(tx(emp, "NOMERES"), 60), zeros(tx(emp, "DDD_RESPONSAVEL"), 2),
                     texto(tx(emp, "FONE_RESPONSAVEL"), 8), zeros(tx(emp, "RAMAL_RESPONSAVEL"), 6),
                     zeros(tx(emp, "FAX_RESPONSAVEL"), 8), texto(tx(emp, "EMAIL_RESPONSAVEL"), 50)};
            break;
        case Respo::L2011:
        case Respo::L2012: {
            const int d = lt->respo == Respo::L2011 ? 8 : 9;
            respo = {zeros(cpfRes, 11), texto(tx(emp, "NOMERES"), 60), zeros(tx(emp, "DDD_RESPONSAVEL"), 2),
                     zeros(tx(emp, "FONE_RESPONSAVEL"), d), zeros(tx(emp, "RAMAL_RESPONSAVEL"), 6),
                     zeros(tx(emp, "FAX_RESPONSAVEL"), d), texto(tx(emp, "EMAIL_RESPONSAVEL"), 50)};
            break;
        }
        case Respo::L2016:
        case Respo::Novo:
            respo = {zeros(cpfRes, 11), texto(tx(emp, "NOMERES"), 60), zeros(tx(emp, "DDD_RESPONSAVEL"), 2),
                     QStringLiteral("9") + zeros(tx(emp, "FONE_RESPONSAVEL"), 8),
                     lt->respo == Respo::L2016 ? zeros(tx(emp, "RAMAL_RESPONSAVEL"), 6) : QString(),
                     QStringLiteral("9") + zeros(tx(emp, "FAX_RESPONSAVEL"), 8),
                     texto(tx(emp, "EMAIL_RESPONSAVEL"), 50)};
            break;
        }
        registro(QStringLiteral("RESPO"), respo);

        // Declarant.
        QStringList decpj;
        switch (lt->decpj) {
        case Decpj::L2010: {
            QString natureza;
            if (m_aux && !tx(emp, "NATUREZA").trimmed().isEmpty()) {
                const auto n = m_aux->execute(QStringLiteral("SELECT CODDIRF FROM TAB_NATUREZA WHERE CODIGO = ?"),
                                              {tx(emp, "NATUREZA")});
                if (!n.rows.empty())
                    natureza = n.rows[0][0].toString();
            }
            decpj = {texto(tx(emp, "CNPJ"), 14), tx(emp, "NOME"), natureza, texto(cpfRes, 11)};
            for (int i = 0; i < 6; ++i)
                decpj << QStringLiteral("N");
            decpj << QString();
            break;
        }
        case Decpj::L2011:
        case Decpj::L2012:
        case Decpj::L2014:
            decpj = {texto(tx(emp, "CNPJ"), 14),
                     texto(tx(emp, "NOME"), 150),
                     lt->decpj == Decpj::L2014 ? StrZero(tx(emp, "COD_NATUREZA_DIRF").trimmed().toLongLong(), 1)
                                               : tx(emp, "COD_NATUREZA_DIRF"),
                     zeros(cpfRes, 11),
                     tx(emp, "OSTENSIVO"),
                     tx(emp, "DEPOSITARIO"),
                     tx(emp, "ADMINISTRADORA"),
                     tx(emp, "PAGOU_RENDIMENTO"),
                     tx(emp, "EXISTE_PAGAMENTO")};
            if (lt->decpj != Decpj::L2011)
                decpj << tx(emp, "PAG_RELACIONADO_COPA");
            decpj << tx(emp, "DECLARACAO_ESPECIAL") << QString();
            break;
        case Decpj::L2016:
        case Decpj::Novo:
            decpj = {texto(tx(emp, "CNPJ"), 14),
                     texto(tx(emp, "NOME"), 150),
                     StrZero(tx(emp, "COD_NATUREZA_DIRF").trimmed().toLongLong(), 1),
                     zeros(cpfRes, 11),
                     tx(emp, "OSTENSIVO"),
                     tx(emp, "DEPOSITARIO"),
                     tx(emp, "ADMINISTRADORA"),
                     tx(emp, "PAGOU_RENDIMENTO"),
                     tx(emp, "PLANOSAUDE")};
            if (lt->decpj == Decpj::Novo)
                decpj << QStringLiteral("N");
            decpj << tx(emp, "PAG_RELACIONADO_COPA") << tx(emp, "DECLARACAO_ESPECIAL") << QString();
            break;
        }
        registro(QStringLiteral("DECPJ"), decpj);
        registro(QStringLiteral("IDREC"),
                 {antigo2010 ? tx(emp, "COD_RECEITA_DIRF") : zeros(tx(emp, "COD_RECEITA_DIRF"), 4)});

        const auto resumo = con.execute(
            QStringLiteral("SELECT R.*, F.NOME, F.PREV_COMP, F.DEPEND_PLANO, F.PLANO_SAUDE AS CODPLANO "
                           "FROM RESUMO_ANUAL R "
                           "LEFT JOIN FUNCIONARIOS F ON (F.CODIGO = R.CODIGO AND F.EMP = R.EMPRESA) "
                           "WHERE R.ANO = ? AND R.EMPRESA = ? AND R.IMPRIM = 0 ORDER BY R.CPF"),
            {par.anoResumo, par.empresa});

        // Complementary data: what each beneficiary paid to service providers through the
        // payroll in the year, by provider and pay item. Read once for the company, through
        // the month index, when the first of them is written (not employee by employee
        // through his whole history).
        std::optional<std::map<int, QString>> pagoATerceiros;
        auto complementar = [&](const Linha &b) {
            if (!pagoATerceiros) {
                pagoATerceiros.emplace();
                for (const auto &r :
                     con.execute(MesesDoAno
                                     + QStringLiteral("SELECT R.MATFUN, T.CNPJ, R.CODRDE, TR.DESCRICAO, SUM(R.VALOR) "
                                                      "FROM MESES_ANO JOIN RDEGERAL R ON R.MESANO = ")
                                     + MesDoAno
                                     + QStringLiteral(" INNER JOIN TABREMDESC TR ON (TR.CODIGO = R.CODRDE AND "
                                                      "TR.EMPRESA = R.EMPRESA) "
                                                      "INNER JOIN TERCEIROS T ON (T.CODIGO = TR.COD_TERCEIRO) "
                                                      "WHERE R.EMPRESA = ? GROUP BY R.MATFUN, T.CNPJ, R.CODRDE, "
                                                      "TR.DESCRICAO ORDER BY 1, 2, 3, 4"),
                                 {par.anoResumo, par.empresa})
                         .rows)
                    (*pagoATerceiros)[int(r[0].toLongLong())] +=
                        r[1].toString() + QStringLiteral("> ") + r[3].toString() + QStringLiteral(" R$:")
                        + decimalSimples(Currency::fromVariant(r[4]).value_or(Currency())) + QStringLiteral("/ ");
            }
            const auto it = pagoATerceiros->find(b.at(QStringLiteral("CODIGO")).toInt());
            return it == pagoATerceiros->end() ? std::make_pair(false, QString()) : std::make_pair(true, it->second);
        };
        auto registroInf = [&](const Linha &b) {
            const auto [tem, inf] = complementar(b);
            if (tem)
                registro(QStringLiteral("INF"), {texto(tx(b, "CPF"), 11), texto(inf, 200)},
                         b.at(QStringLiteral("CODIGO")).toInt(), tx(b, "CPF"), tx(b, "NOME"));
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
                {matfun, par.empresa});
            QStringList bpf{texto(cpf, 11), texto(nome, 60), QString()};
            if (lt->bpfdecCompleto)
                bpf << (deps.rows.empty() ? QStringLiteral("N") : QStringLiteral("S"))
                    << (b.count(QStringLiteral("PREV_COMP")) && b.at(QStringLiteral("PREV_COMP")).toLongLong() > 0
                            ? QStringLiteral("S")
                            : QStringLiteral("N"));
            registro(QStringLiteral("BPFDEC"), bpf, matfun, cpf, nome);

            auto familia = [&](const QString &prefixo, bool segdec = false) {
                QStringList c;
                for (int m = 0; m < 12; ++m)
                    c << ConvValor(lt->largura, vl(b, prefixo + QLatin1String(Meses[m])));
                c << ConvValor(lt->largura, segdec ? vl(b, QStringLiteral("SEGDEC")) : vl(b, prefixo + QStringLiteral("DEC")));
                return c;
            };
            auto soma = [&](const QString &prefixo, int meses) {
                Currency s;
                for (int m = 0; m < meses; ++m)
                    s += vl(b, prefixo + QLatin1String(Meses[m]));
                return s;
            };
            auto valores = [&](const QString &tipo, const QString &prefixo, bool segdec = false) {
                registro(tipo, familia(prefixo, segdec), matfun, cpf, nome);
            };
            if (!lt->beneficiarioNovo) {
                valores(QStringLiteral("RTRT"), QStringLiteral("REND"), lt->segdec);
                valores(QStringLiteral("RTPO"), QStringLiteral("INSS"));
                if (lt->rtpa)
                    valores(QStringLiteral("RTPA"), QStringLiteral("PEN"));
                valores(QStringLiteral("RTDP"), QStringLiteral("DED"));
                valores(QStringLiteral("RTIRF"), QStringLiteral("IRRF"));
                continue;
            }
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
                    confere(nome.trimmed() + QStringLiteral(", dependente ") + nomeDep.trimmed(),
                            QStringLiteral("CPF do dependente"), d[0].toString(), DocumentoCPF);
                    infpa = {d[0].toString(), data(d[1]), texto(nomeDep, 60), d[3].toString()};
                }
                registro(QStringLiteral("INFPA"), infpa, matfun, cpf, nome, nomeDep);
                valores(QStringLiteral("RTPA"), QStringLiteral("PEN"));
                valores(QStringLiteral("RTDP"), QStringLiteral("DED"));
            }
            if (soma(QStringLiteral("IRRF"), 13) > Currency())
                valores(QStringLiteral("RTIRF"), QStringLiteral("IRRF"));
        }

        if (lt->infAoFinal)
            for (size_t i = 0; i < resumo.rows.size(); ++i)
                registroInf(linhaDe(resumo, i));

        // Health-plan holders: one operator, the first holder's, for the whole file.
        bool secao = false;
        for (size_t i = 0; lt->plano != Plano::Nenhum && i < resumo.rows.size(); ++i) {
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
                    confere(QStringLiteral("Plano de saúde ") + op.rows[0][1].toString().trimmed(),
                            QStringLiteral("CNPJ da operadora"), op.rows[0][0].toString(), DocumentoCNPJ);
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
                               "AND DEPPLANO > 0 ORDER BY CPF, NASCTO"),
                {matfun, par.empresa});
            const QString primeiroDep = depPlano.rows.empty() ? QString() : depPlano.rows[0][2].toString();
            const bool comDependentes = lt->plano != Plano::Novo;
            registro(QStringLiteral("TPSE"), {zeros(cpf, 11), texto(nome, 60), ConvValor(comDependentes ? 13 : 9, parte)},
                     matfun, cpf, nome, primeiroDep);
            if (comDependentes) {
                for (const auto &d : depPlano.rows) {
                    if (lt->plano == Plano::L2016 && !d[1].isNull() &&
                        QString::number(d[1].toDate().year()) > par.anoBase)
                        continue;
                    confere(nome.trimmed() + QStringLiteral(", dependente ") + d[2].toString().trimmed(),
                            QStringLiteral("CPF do dependente"), d[0].toString(), DocumentoCPF);
                    registro(QStringLiteral("DTPSE"),
                             {d[0].toString(), data(d[1]), texto(d[2].toString(), 60),
                              lt->plano == Plano::L2014 ? zeros(d[3].toString(), 2) : d[3].toString(),
                              ConvValor(13, parte)},
                             matfun, cpf, nome, d[2].toString());
                }
            }
            registroInf(h);
        }

        registro(QStringLiteral("FIMDirf"), {}, b.empty() ? 0 : b.at(QStringLiteral("CODIGO")).toInt(),
                 tx(b, "CPF"), tx(b, "NOME"));
    } catch (const Recusa &r) {
        arq.cancel();
        m_linhas.clear();
        m_erro = r.texto + QStringLiteral(" Arquivo não gerado.");
        return false;
    }
    if (!arq.commit()) {
        m_erro = arq.errorString();
        return false;
    }
    return true;
}

} // namespace zuzaz
