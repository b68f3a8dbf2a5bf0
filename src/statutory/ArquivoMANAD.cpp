#include "ArquivoMANAD.h"

#include "data/DigitosVerificadores.h"
#include "data/RotinasTexto.h"
#include "platform/textfile/CaracteresProibidos.h"
#include "data/RegistroFixo.h"

#include <tuple>
#include <utility>

namespace zuzaz {

namespace {

const QString Sep = QStringLiteral("|");

QString data(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("ddMMyyyy")) : QString();
}

// "###0.00" with the comma of the workstation: no thousands separator.
QString valor(const Currency &v)
{
    return v.toBrazilianPlain(2);
}

// Codes are compared as three-character text.
QString codigo3(const QString &codigo)
{
    return ZeroEsquerda(codigo.trimmed(), 3);
}

QString linha(const QString &registro, const QStringList &campos)
{
    return registro + Sep + campos.join(Sep);
}

const QStringList Versoes = {QStringLiteral("001"), QStringLiteral("002"), QStringLiteral("003")};

} // namespace

ArquivoMANAD::ArquivoMANAD(ConteudoMANAD conteudo) : m_c(std::move(conteudo)) {}

QString ArquivoMANAD::nomeArquivo(int mes, int ano)
{
    return QStringLiteral("FL_CNPJ_") + StrZero(mes, 2) + StrZero(ano, 4) + QStringLiteral(".TXT");
}

ClasseItemMANAD ArquivoMANAD::classifica(const QString &codigo, bool decimo)
{
    ClasseItemMANAD c{QStringLiteral("P"), QStringLiteral("1"), QStringLiteral("1")};
    const QString cod = codigo3(codigo);
    if (cod == QLatin1String("120"))
        c.indicadorInss = QStringLiteral("4");
    else if (cod == QLatin1String("119"))
        c.indicadorInss = QStringLiteral("5");
    if (cod > QLatin1String("501")) {
        c.natureza = QStringLiteral("D");
        c.indicadorInss = QStringLiteral("8");
        c.indicadorIr = QStringLiteral("3");
    } else if (cod == QLatin1String("501")) {
        c.natureza = QStringLiteral("D");
        c.indicadorInss = QStringLiteral("3");
    }
    if (decimo) {
        c.indicadorIr = QStringLiteral("2");
        c.indicadorInss = QStringLiteral("2");
        if (c.natureza == QLatin1String("D")) {
            c.indicadorInss = QStringLiteral("8");
            if (cod != QLatin1String("501"))
                c.indicadorIr = QStringLiteral("3");
        }
    }
    return c;
}

Currency ArquivoMANAD::baseIr(const TrabalhadorMANAD &t)
{
    Currency base;
    for (const auto &item : t.itens) {
        const auto c = classifica(item.codigo, false);
        if (c.natureza == QLatin1String("P") && c.indicadorIr == QLatin1String("1"))
            base += item.valor;
        else if (c.natureza == QLatin1String("D") && c.indicadorIr == QLatin1String("3"))
            base -= item.valor;
    }
    return base;
}

Currency ArquivoMANAD::baseInss(const TrabalhadorMANAD &t)
{
    Currency base;
    for (const auto &item : t.itens) {
        const auto c = classifica(item.codigo, false);
        if (c.natureza == QLatin1String("P") && c.indicadorInss == QLatin1String("1"))
            base += item.valor;
    }
    return base;
}

QString ArquivoMANAD::dataInicial() const
{
    if (decimo())
        return QStringLiteral("0101") + StrZero(m_c.ano, 4);
    return QStringLiteral("01") + StrZero(m_c.mes, 2) + StrZero(m_c.ano, 4);
}

QString ArquivoMANAD::dataFinal() const
{
    if (decimo())
        return QStringLiteral("3112") + StrZero(m_c.ano, 4);
    return StrZero(QDate(m_c.ano, m_c.mes, 1).daysInMonth(), 2) + StrZero(m_c.mes, 2) + StrZero(m_c.ano, 4);
}

// The 5th of the month after the payroll month; December's payroll keeps its own year
// ("0512"), and the 13th salary is paid on 21 December.
QString ArquivoMANAD::dataPagamento(const QString &mesAno) const
{
    const int mes = mesAno.left(2).toInt();
    const QString ano = mesAno.mid(2, 4);
    if (mes == 13)
        return QStringLiteral("2112") + ano;
    if (mes == 12)
        return QStringLiteral("0512") + ano;
    return QStringLiteral("05") + StrZero(mes + 1, 2) + ano;
}

QString ArquivoMANAD::valida() const
{
    if (m_c.mes < 1 || m_c.mes > 13 || m_c.ano < 1900 || m_c.ano > 9999)
        return QStringLiteral("Período do arquivo inválido: escolha o mês e o ano e clique em Executar.");
    if (m_c.versao < 0 || m_c.versao >= Versoes.size())
        return QStringLiteral("Escolha a versão do leiaute do arquivo.");
    if (m_c.finalidade != QLatin1String("61") && m_c.finalidade != QLatin1String("62")
        && m_c.finalidade != QLatin1String("90"))
        return QStringLiteral("Escolha a finalidade do arquivo.");
    if (m_c.empresa.cnpj.trimmed().isEmpty())
        return QStringLiteral("A empresa não tem CNPJ no cadastro: informe-o antes de gerar o arquivo.");

    // A "|" or a line break inside a field would move every field after it.
    const auto confere = [](const QString &quem, const std::vector<std::pair<const char *, QString>> &campos) {
        for (const auto &[nome, texto] : campos)
            if (const QString t = TextoCaractereProibido(QString::fromLatin1(nome), texto, Sep); !t.isEmpty())
                return quem + t;
        return QString();
    };
    // The document numbers of the file (registers 0000, 0050, 0100 and K050) by the one
    // validator of check digits: a wrong digit or a number of one repeated digit is refused.
    enum class Doc { CPF, CNPJ, PIS };
    const auto documento = [](const QString &quem, const char *rotulo, const QString &numero, Doc tipo) {
        // Checked as the file writes it: zeros on the left up to its full length.
        const QString n = numero.trimmed().rightJustified(tipo == Doc::CNPJ ? 14 : 11, QLatin1Char('0'));
        if (numero.trimmed().isEmpty())
            return QString();
        const bool valido = tipo == Doc::PIS ? n.size() == 11 && ValidaPIS(n)
                            : tipo == Doc::CPF ? n.size() == 11 && DigitoCPF(n, DocumentoCPF)
                                               : n.size() == 14 && DigitoCPF(n, DocumentoCNPJ);
        return valido ? QString() : quem + TextoDigitoInvalido(QString::fromLatin1(rotulo), n);
    };
    const auto &e = m_c.empresa;
    if (auto t = documento(QStringLiteral("Empresa: "), "CNPJ", e.cnpj, Doc::CNPJ); !t.isEmpty())
        return t;
    for (const auto &[quem, cnpj, cpf] :
         {std::tuple{QStringLiteral("Contador: "), m_c.contador.cnpj, m_c.contador.cpf},
          std::tuple{QStringLiteral("Técnico responsável: "), m_c.tecnico.cnpj, m_c.tecnico.cpf}}) {
        if (auto t = documento(quem, "CNPJ", cnpj, Doc::CNPJ); !t.isEmpty())
            return t;
        if (auto t = documento(quem, "CPF", cpf, Doc::CPF); !t.isEmpty())
            return t;
    }
    if (auto t = confere(QStringLiteral("Empresa: "), {{"NOME", e.nome}, {"CNPJ", e.cnpj}, {"UF", e.uf},
                                                       {"CODIBGE", e.codIbge}, {"INSCMUN", e.inscricaoMunicipal},
                                                       {"SUFRAMA", e.suframa}});
        !t.isEmpty())
        return t;
    const auto &c = m_c.contador;
    if (auto t = confere(QStringLiteral("Contador: "),
                         {{"NOME", c.nome}, {"CNPJ", c.cnpj}, {"CPF", c.cpf}, {"CRC", c.crc},
                          {"ENDERECO", c.endereco}, {"NUM", c.numero}, {"COMPL", c.complemento},
                          {"BAIRRO", c.bairro}, {"CEP", c.cep}, {"UF", c.uf}, {"CAIXA_POSTAL", c.caixaPostal},
                          {"FONE", c.fone}, {"EMAIL", c.email}});
        !t.isEmpty())
        return t;
    const auto &o = m_c.tecnico;
    if (auto t = confere(QStringLiteral("Técnico responsável: "),
                         {{"RSOCIAL", o.razaoSocial}, {"CARGO", o.cargo}, {"CNPJ", o.cnpj}, {"CPF", o.cpf},
                          {"FONE", o.fone}, {"FAX", o.fax}, {"EMAIL", o.email}});
        !t.isEmpty())
        return t;
    for (const auto &s : m_c.setores)
        if (auto t = confere(QStringLiteral("Setor %1: ").arg(s.codigo), {{"CODIGO", s.codigo}, {"NOMESETOR", s.nome}});
            !t.isEmpty())
            return t;
    for (const auto &r : m_c.rubricas)
        if (auto t = confere(QStringLiteral("Código %1: ").arg(r.codigo),
                             {{"CODIGO", r.codigo}, {"DESCRICAO", r.descricao}});
            !t.isEmpty())
            return t;
    for (const auto &w : m_c.trabalhadores) {
        const QString quem = QStringLiteral("Funcionário %1 - %2: ").arg(w.codigo).arg(w.nome.trimmed());
        bool ok = true;
        if (!w.categoria.trimmed().isEmpty())
            w.categoria.trimmed().toInt(&ok);
        if (!ok)
            return quem + QStringLiteral("categoria SEFIP \"%1\" não é numérica.").arg(w.categoria);
        if (!w.admissao.isValid())
            return quem + QStringLiteral("sem data de admissão.");
        // Register K050 identifies the worker by name and CPF.
        if (w.nome.trimmed().isEmpty())
            return quem + QStringLiteral("sem nome.");
        const QString cpf = w.cpf.trimmed();
        if (cpf.isEmpty())
            return quem + QStringLiteral("sem CPF.");
        if (cpf.size() != 11 || !DigitoCPF(cpf, DocumentoCPF))
            return quem + QStringLiteral("CPF inválido (informado \"%1\").").arg(cpf);
        if (auto t = documento(quem, "PIS", w.pis, Doc::PIS); !t.isEmpty())
            return t;
        if (auto t = confere(quem, {{"NOME", w.nome}, {"CPF", w.cpf}, {"PIS", w.pis}, {"VIN_MANAD", w.vinculo},
                                    {"TIPATO_MANAD", w.tipoAto}, {"SETOR", w.setor}, {"CODCBO", w.cbo},
                                    {"CODOCO", w.ocorrencia}, {"NOMECARGO", w.nomeCargo}});
            !t.isEmpty())
            return t;
        for (const auto &i : w.itens)
            if (auto t = confere(quem, {{"CODRDE", i.codigo}}); !t.isEmpty())
                return t;
    }
    return {};
}

QStringList ArquivoMANAD::registros(std::vector<LinhaMANAD> *log) const
{
    QStringList l;
    const auto &e = m_c.empresa;
    const QString inicio = dataInicial();
    const QString fim = dataFinal();
    const auto registra = [&](const QString &bloco, int matfun, const QString &nome) {
        if (log)
            log->push_back({int(l.size()), matfun, nome, bloco});
    };

    // Block 0: the company and the people responsible for the file.
    l << linha(QStringLiteral("0000"),
               {e.nome, ZeroEsquerda(e.cnpj, 14), {}, {}, {}, e.uf, {}, ZeroEsquerda(e.codIbge, 7),
                e.inscricaoMunicipal.trimmed(), e.suframa, QStringLiteral("2"), inicio, fim, Versoes[m_c.versao],
                m_c.finalidade, QStringLiteral("2")});
    l << QStringLiteral("0001|0");
    const auto &c = m_c.contador;
    l << linha(QStringLiteral("0050"),
               {c.nome, ZeroEsquerda(c.cnpj, 14), ZeroEsquerda(c.cpf, 11), c.crc, data(c.inicio), data(c.final),
                c.endereco, c.numero, c.complemento, c.bairro, c.cep, c.uf, c.caixaPostal, c.cep, c.fone,
                QString(10, QLatin1Char(' ')), c.email});
    const auto &o = m_c.tecnico;
    l << linha(QStringLiteral("0100"),
               {o.razaoSocial, o.cargo, data(o.inicio), data(o.final), o.cnpj, o.cpf, o.fone, o.fax, o.email});
    l << QStringLiteral("0990|0005") << QStringLiteral("I001|1") << QStringLiteral("I990|2")
      << QStringLiteral("K001|0");

    // Block K: workers, sectors, pay items, then each worker's header and items.
    int k050 = 0, k100 = 0, k150 = 0, k250 = 0, k300 = 0;
    for (const auto &w : m_c.trabalhadores) {
        const QString desligamento = (w.desligamento.isValid() && w.codAft < 100) ? data(w.desligamento) : QString();
        l << linha(QStringLiteral("K050"),
                   {e.cnpj, data(w.admissao), StrZero(w.codigo, 6), w.cpf, w.pis,
                    StrZero(w.categoria.trimmed().toInt(), 2), w.nome, data(w.nascimento), data(w.admissao),
                    desligamento, w.vinculo, w.tipoAto, StrZero(w.numeroAto, 10), data(w.dataAto)});
        registra(QStringLiteral("K050"), w.codigo, w.nome);
        ++k050;
    }
    for (const auto &s : m_c.setores) {
        l << linha(QStringLiteral("K100"), {inicio, s.codigo, e.cnpj, s.nome, QString(14, QLatin1Char(' '))});
        registra(QStringLiteral("K100"), 0, QStringLiteral("TABELA DE SETORES"));
        ++k100;
    }
    for (const auto &r : m_c.rubricas) {
        l << linha(QStringLiteral("K150"), {e.cnpj, inicio, r.codigo, r.descricao});
        registra(QStringLiteral("K150"), 0, QStringLiteral("TABELA DE RUBRICAS"));
        ++k150;
    }
    for (const auto &w : m_c.trabalhadores) {
        const QString tipo = w.mesAno.startsWith(QLatin1String("13")) ? QStringLiteral("2") : QStringLiteral("1");
        l << linha(QStringLiteral("K250"),
                   {e.cnpj, tipo, w.setor, StrZero(w.codigo, 6), w.mesAno, dataPagamento(w.mesAno), w.cbo,
                    w.ocorrencia, w.nomeCargo, StrZero(w.dependentesIr, 2), StrZero(w.dependentesSf, 2),
                    valor(baseIr(w)), valor(baseInss(w))});
        registra(QStringLiteral("K250"), w.codigo, w.nome);
        ++k250;
    }
    for (const auto &w : m_c.trabalhadores) {
        const bool decimoDoTrabalhador = w.mesAno.startsWith(QLatin1String("13"));
        const QString tipo = decimoDoTrabalhador ? QStringLiteral("2") : QStringLiteral("1");
        for (const auto &i : w.itens) {
            const auto classe = classifica(i.codigo, decimoDoTrabalhador);
            l << linha(QStringLiteral("K300"),
                       {e.cnpj, tipo, w.setor, StrZero(w.codigo, 6), w.mesAno, i.codigo, valor(i.valor),
                        classe.natureza, classe.indicadorIr, classe.indicadorInss});
            registra(QStringLiteral("K300"), w.codigo, w.nome);
            ++k300;
        }
    }
    l << QStringLiteral("K990|") + StrZero(k050 + k100 + k150 + k250 + k300 + 2, 4);
    l << QStringLiteral("L001|1") << QStringLiteral("L990|2") << QStringLiteral("9001|0");

    // Block 9: how many of each register.
    const QString um = QStringLiteral("0001");
    const std::vector<std::pair<QString, QString>> contagem = {
        {QStringLiteral("0000"), um}, {QStringLiteral("0001"), um}, {QStringLiteral("0050"), um},
        {QStringLiteral("0100"), um}, {QStringLiteral("0990"), um}, {QStringLiteral("I001"), um},
        {QStringLiteral("I990"), um}, {QStringLiteral("K001"), um}, {QStringLiteral("K050"), StrZero(k050, 5)},
        {QStringLiteral("K100"), StrZero(k100, 5)}, {QStringLiteral("K150"), StrZero(k150, 5)},
        {QStringLiteral("K250"), StrZero(k250, 5)}, {QStringLiteral("K300"), StrZero(k300, 5)},
        {QStringLiteral("K990"), um}, {QStringLiteral("L001"), um}, {QStringLiteral("L990"), um},
        {QStringLiteral("9001"), um}, {QStringLiteral("9900"), QStringLiteral("0020")},
        {QStringLiteral("9990"), um}, {QStringLiteral("9999"), um}};
    for (const auto &[registro, quantos] : contagem)
        l << QStringLiteral("9900|") + registro + Sep + quantos;
    l << QStringLiteral("9990|0023");
    l << QStringLiteral("9999|") + StrZero(l.size() + 1, 5);
    return l;
}

bool ArquivoMANAD::grava(const QString &caminho, QString *erro, std::vector<LinhaMANAD> *log) const
{
    const auto falha = [erro](const QString &m) {
        if (erro)
            *erro = m;
        return false;
    };
    if (const QString m = valida(); !m.isEmpty())
        return falha(m + QStringLiteral(" Arquivo não gerado."));
    std::vector<LinhaMANAD> linhas;
    const QStringList registrosDoArquivo = registros(&linhas);
    if (!GravaLinhasArquivo(registrosDoArquivo, caminho, QStringLiteral("nomes ou descrições"), erro))
        return false;
    if (log)
        log->insert(log->end(), linhas.begin(), linhas.end());
    return true;
}

} // namespace zuzaz
