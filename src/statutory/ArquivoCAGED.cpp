#include "ArquivoCAGED.h"

#include "data/DigitosVerificadores.h"
#include "data/RotinasSistema.h"
#include "data/RotinasTexto.h"
#include "platform/textfile/CaracteresProibidos.h"
#include "platform/textfile/TextFile.h"
#include "platform/ui/Prompter.h"

#include <QDir>
#include <utility>

namespace zuzaz {

namespace {

// A(n): trimmed, left-aligned, blank-filled, cut.
QString A(const QString &v, int n)
{
    return PreencheEspacos(v, n, 0);
}

// AA(n): A(n) after accent removal: every text of the file goes without accents, in all
// its records alike.
QString AA(const QString &v, int n)
{
    return PreencheEspacos(RemoveAcentos(v), n, 0);
}

// ZT(n): zero-filled on the left (the value is checked to fit before).
QString ZT(const QString &v, int n)
{
    return ZeroEsquerda(v.trimmed(), n);
}

QString Z(qint64 v, int n)
{
    return StrZero(v, n);
}

// A value taken as stored, with the width it must have.
QString raw(const QString &v, int n)
{
    return v.trimmed().leftJustified(n, QLatin1Char(' '));
}

QString brancos(int n)
{
    return QString(n, QLatin1Char(' '));
}

QString data(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("ddMMyyyy")) : QStringLiteral("00000000");
}

QString enderecoCompleto(const EmpresaCAGED &e)
{
    return e.endereco.trimmed() + QStringLiteral(" ") + e.numero.trimmed();
}

bool soDigitos(const QString &v)
{
    for (QChar c : v)
        if (!c.isDigit())
            return false;
    return true;
}

bool demitido(const MovimentoCAGED &m)
{
    return !m.cagedOcorrencia.trimmed().isEmpty();
}

// The registry keeps race and colour in the eSocial coding (1 Branca, 2 Preta,
// 3 Parda, 4 Amarela, 5 Indígena, 6 Não informada); the CAGED file has its own table
// (1 Indígena, 2 Branca, 4 Preta, 6 Amarela, 8 Parda, 9 Não informado).
QString racaCAGED(const QString &raca)
{
    static const char *const codigos[] = {"2", "4", "8", "6", "1", "9"};
    const QString v = raca.trimmed();
    bool ok = false;
    const int n = v.toInt(&ok);
    if (!ok || v.size() != 1 || n < 1 || n > 6)
        return QString();
    return QLatin1String(codigos[n - 1]);
}

// Schooling in the CAGED table: 1 (illiterate) to 11 (doctorate).
bool grauCAGED(const QString &grau)
{
    const QString v = grau.trimmed();
    bool ok = false;
    const int n = v.toInt(&ok);
    return ok && !v.isEmpty() && v.size() <= 2 && n >= 1 && n <= 11;
}

// The movement types of the CAGED layout (manual of the L2009 file, field "tipo de
// movimento"; 90, the agreed dismissal of art. 484-A of the CLT, from Law 13.467/2017).
bool admissaoCAGED(const QString &tipo)
{
    static const QStringList tipos{QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("25"),
                                   QStringLiteral("35"), QStringLiteral("70")};
    return tipos.contains(tipo);
}

bool desligamentoCAGED(const QString &tipo)
{
    static const QStringList tipos{QStringLiteral("31"), QStringLiteral("32"), QStringLiteral("40"),
                                   QStringLiteral("43"), QStringLiteral("45"), QStringLiteral("50"),
                                   QStringLiteral("60"), QStringLiteral("80"), QStringLiteral("90")};
    return tipos.contains(tipo);
}

// The units of the federation (IBGE).
bool ufValida(const QString &uf)
{
    static const QStringList ufs = QStringLiteral("AC AL AM AP BA CE DF ES GO MA MG MS MT PA PB PE PI PR RJ RN RO RR "
                                                  "RS SC SE SP TO")
                                       .split(QLatin1Char(' '));
    return ufs.contains(uf.trimmed().toUpper());
}

bool noMes(const QDate &d, int mes, int ano)
{
    return d.isValid() && d.month() == mes && d.year() == ano;
}

// The faults of the inputs, the first one kept.
class Verificacao {
public:
    // A zero-filled number: digits only, at most n of them (exactly n when exato).
    void numero(const QString &valor, int n, const QString &campo, const QString &quem, bool exato = false)
    {
        const QString v = valor.trimmed();
        if (!soDigitos(v))
            falha(quem, QStringLiteral("%1 deve ter apenas números (informado \"%2\").").arg(campo, v));
        else if (exato && v.size() != n)
            falha(quem, QStringLiteral("%1 deve ter %2 dígitos (informado \"%3\").").arg(campo).arg(n).arg(v));
        else if (v.size() > n)
            falha(quem, QStringLiteral("%1 com mais de %2 dígitos (informado \"%3\").").arg(campo).arg(n).arg(v));
    }
    void largura(const QString &valor, int n, const QString &campo, const QString &quem)
    {
        const QString v = valor.trimmed();
        if (v.size() > n)
            falha(quem, QStringLiteral("%1 com mais de %2 caracteres (informado \"%3\").").arg(campo).arg(n).arg(v));
    }
    // A text written into a record: a control character (TAB, line break) would split it.
    void texto(const QString &valor, const QString &campo, const QString &quem)
    {
        if (const QString t = TextoCaractereProibido(campo, valor); !t.isEmpty())
            falha(quem, t);
    }
    void falha(const QString &quem, const QString &texto)
    {
        if (m_erro.isEmpty())
            m_erro = quem.isEmpty() ? texto : quem + QStringLiteral(" - ") + texto;
    }
    bool ok() const { return m_erro.isEmpty(); }
    QString erro() const { return m_erro; }

private:
    QString m_erro;
};

} // namespace

ArquivoCAGED::ArquivoCAGED(DadosCAGED dados)
    : m_dados(std::move(dados))
{
    // The phone as the company registry keeps it ("(75)3333-1000"): the file takes its digits.
    QString &fone = m_dados.empresa.fone;
    fone.removeIf([](QChar c) { return !c.isDigit(); });
}

QString TipoMovimentoCAGED(const MovimentoCAGED &m)
{
    return demitido(m) ? m.cagedOcorrencia.trimmed() : m.cagedAdmissao.trimmed();
}

QString ArquivoCAGED::nomeArquivo(int mes, int ano)
{
    return QStringLiteral("CAGED") + QString::number(ano) + Z(mes, 2) + QStringLiteral(".TXT");
}

std::vector<MovimentoCAGED> ArquivoCAGED::selecionados() const
{
    std::vector<MovimentoCAGED> r;
    for (const MovimentoCAGED &m : m_dados.movimentos)
        if (m.selecionado)
            r.push_back(m);
    return r;
}

QString ArquivoCAGED::valida() const
{
    Verificacao v;
    const DadosCAGED &d = m_dados;
    if (d.mes < 1 || d.mes > 12)
        v.falha(QString(), QStringLiteral("Mês de competência inválido para o CAGED (informado %1).").arg(d.mes));
    if (d.ano < 1000 || d.ano > 9999)
        v.falha(QString(), QStringLiteral("Ano de competência inválido (informado %1).").arg(d.ano));

    const EmpresaCAGED &e = d.empresa;
    const QString empresa = QStringLiteral("Empresa");
    v.numero(e.cnpj, 14, QStringLiteral("CNPJ"), empresa, true);
    if (e.cnpj.trimmed().size() == 14 && !DigitoCPF(e.cnpj.trimmed(), DocumentoCNPJ))
        v.falha(empresa, QStringLiteral("CNPJ com dígito verificador inválido (informado \"%1\").").arg(e.cnpj.trimmed()));
    v.numero(e.cep, 8, QStringLiteral("CEP"), empresa, true);
    if (!ufValida(e.uf))
        v.falha(empresa, QStringLiteral("UF fora da tabela de estados (informado \"%1\").").arg(e.uf.trimmed()));
    for (const auto &[valor, campo] : {std::pair{e.razaoSocial, "Razão social"}, std::pair{e.endereco, "Endereço"},
                                        std::pair{e.numero, "Número do endereço"}, std::pair{e.bairro, "Bairro"},
                                        std::pair{e.email, "E-mail do responsável"},
                                        std::pair{e.registroZ, "Registro final do CAGED (registro Z)"}})
        v.texto(valor, QString::fromUtf8(campo), empresa);
    v.numero(e.fone, 12, QStringLiteral("Telefone"), empresa);
    v.largura(e.atividade, 7, QStringLiteral("Atividade (CNAE)"), empresa);
    if (e.porte.trimmed().isEmpty())
        v.falha(empresa, QStringLiteral("Porte da empresa para o CAGED não informado."));
    v.numero(e.porte, 1, QStringLiteral("Porte da empresa para o CAGED"), empresa);
    if (e.registroZ.isEmpty())
        v.falha(empresa, QStringLiteral("Registro final do CAGED (registro Z) não informado no cadastro da empresa."));

    const QString dia = d.primeiroDia.trimmed();
    bool numero = false;
    const int primeiro = dia.toInt(&numero);
    if (!numero || !soDigitos(dia) || primeiro > 99999)
        v.falha(QString(), QStringLiteral("Primeiro Dia: informe o número de empregados no primeiro dia do mês, "
                                          "até 5 dígitos (informado \"%1\").")
                               .arg(dia));

    int quantos = 0;
    for (const MovimentoCAGED &m : d.movimentos) {
        if (!m.selecionado)
            continue;
        ++quantos;
        const QString quem = m.nome.trimmed().isEmpty() ? QStringLiteral("Funcionário %1").arg(m.codigo)
                                                        : m.nome.trimmed();
        if (m.nome.trimmed().isEmpty())
            v.falha(quem, QStringLiteral("Nome não informado."));
        for (const auto &[valor, campo] : {std::pair{m.nome, "Nome"}, std::pair{m.ctps, "CTPS"},
                                            std::pair{m.serie, "Série da CTPS"}, std::pair{m.ufCtps, "UF da CTPS"}})
            v.texto(valor, QString::fromUtf8(campo), quem);
        if (m.pis.trimmed().isEmpty())
            v.falha(quem, QStringLiteral("PIS não informado."));
        v.numero(m.pis, 11, QStringLiteral("PIS"), quem);
        if (!m.pis.trimmed().isEmpty() && m.pis.trimmed().size() < 11 && soDigitos(m.pis.trimmed()))
            v.falha(quem, QStringLiteral("PIS deve ter 11 dígitos (informado \"%1\").").arg(m.pis.trimmed()));
        else if (m.pis.trimmed().size() == 11 && !ValidaPIS(m.pis.trimmed()))
            v.falha(quem, QStringLiteral("PIS com dígito verificador inválido (informado \"%1\").").arg(m.pis.trimmed()));
        if (!m.ufCtps.trimmed().isEmpty() && !ufValida(m.ufCtps))
            v.falha(quem, QStringLiteral("UF da CTPS fora da tabela de estados (informado \"%1\").").arg(m.ufCtps.trimmed()));
        if (!grauCAGED(m.grau))
            v.falha(quem, QStringLiteral("Grau de instrução fora da tabela do CAGED, de 1 a 11 (informado \"%1\").")
                              .arg(m.grau.trimmed()));
        if (m.salario < Currency())
            v.falha(quem, QStringLiteral("Salário negativo."));
        else if (ValorDigitos(8, m.salario).size() > 8)
            v.falha(quem, QStringLiteral("Salário maior que o campo do arquivo (até 999.999,99)."));
        if (!m.admissao.isValid())
            v.falha(quem, QStringLiteral("Data de admissão não informada."));
        const QString tipo = TipoMovimentoCAGED(m);
        const QString campoTipo = demitido(m) ? QStringLiteral("Código CAGED da ocorrência")
                                              : QStringLiteral("Código CAGED do tipo de admissão");
        if (tipo.isEmpty())
            v.falha(quem, campoTipo + QStringLiteral(" não informado."));
        v.numero(tipo, 2, campoTipo, quem);
        if (!tipo.isEmpty() && !(demitido(m) ? desligamentoCAGED(tipo) : admissaoCAGED(tipo)))
            v.falha(quem, campoTipo + QStringLiteral(" fora da tabela do CAGED (informado \"%1\"; %2).")
                                      .arg(tipo, demitido(m) ? QStringLiteral("desligamento: 31, 32, 40, 43, 45, 50, 60, 80 ou 90")
                                                             : QStringLiteral("admissão: 10, 20, 25, 35 ou 70")));
        if (demitido(m) && !m.desligamento.isValid())
            v.falha(quem, QStringLiteral("Data de desligamento não informada."));
        else if (demitido(m) && !noMes(m.desligamento, d.mes, d.ano))
            v.falha(quem, QStringLiteral("Desligamento em %1 fora da competência %2/%3.")
                              .arg(m.desligamento.toString(QStringLiteral("dd/MM/yyyy")), Z(d.mes, 2))
                              .arg(d.ano));
        else if (!demitido(m) && m.admissao.isValid() && !noMes(m.admissao, d.mes, d.ano))
            v.falha(quem, QStringLiteral("Admissão em %1 fora da competência %2/%3.")
                              .arg(m.admissao.toString(QStringLiteral("dd/MM/yyyy")), Z(d.mes, 2))
                              .arg(d.ano));
        if (racaCAGED(m.raca).isEmpty())
            v.falha(quem, QStringLiteral("Raça/cor fora da tabela, de 1 a 6 (informado \"%1\").").arg(m.raca.trimmed()));
        if (m.cbo.trimmed().isEmpty())
            v.falha(quem, QStringLiteral("CBO da função não informado."));
        v.numero(m.cbo, 6, QStringLiteral("CBO da função"), quem);
        if (m.cpf.trimmed().isEmpty())
            v.falha(quem, QStringLiteral("CPF não informado."));
        v.numero(m.cpf, 11, QStringLiteral("CPF"), quem, true);
        if (m.cpf.trimmed().size() == 11 && !DigitoCPF(m.cpf.trimmed(), DocumentoCPF))
            v.falha(quem, QStringLiteral("CPF com dígito verificador inválido (informado \"%1\").").arg(m.cpf.trimmed()));
        v.numero(m.cep, 8, QStringLiteral("CEP"), quem);
    }
    if (quantos > 99999)
        v.falha(QString(), QStringLiteral("Movimentos demais para um arquivo (%1).").arg(quantos));
    return v.erro();
}

QString ArquivoCAGED::registroA(int movimentos) const
{
    const DadosCAGED &d = m_dados;
    const EmpresaCAGED &e = d.empresa;
    return QStringLiteral("AL2009   ") + Z(d.mes, 2) + Z(d.ano, 4) + QStringLiteral("1") + QStringLiteral("00001") +
           QStringLiteral("1") + raw(e.cnpj, 14) + AA(e.razaoSocial, 35) + AA(enderecoCompleto(e), 40) +
           raw(e.cep, 8) + raw(e.uf, 2) + ZT(e.fone, 12) + QStringLiteral("0000000001") + Z(movimentos, 5) +
           brancos(92);
}

QString ArquivoCAGED::registroB() const
{
    const DadosCAGED &d = m_dados;
    const EmpresaCAGED &e = d.empresa;
    return QStringLiteral("B1") + raw(e.cnpj, 14) + QStringLiteral("00002") + QStringLiteral("11") + raw(e.cep, 8) +
           brancos(5) + AA(e.razaoSocial, 40) + AA(enderecoCompleto(e), 40) + AA(e.bairro, 20) + raw(e.uf, 2) +
           Z(d.primeiroDia.trimmed().toInt(), 5) + raw(e.porte, 1) + raw(e.atividade, 7) + ZT(e.fone, 12) +
           A(e.email, 50) + brancos(27);
}

QString ArquivoCAGED::registroC(const MovimentoCAGED &m, int sequencia) const
{
    const EmpresaCAGED &e = m_dados.empresa;
    const bool desligado = demitido(m);
    const QString tipo = TipoMovimentoCAGED(m);
    const QString dia = desligado ? Z(m.desligamento.day(), 2) : QStringLiteral("00");
    return QStringLiteral("C1") + raw(e.cnpj, 14) + Z(sequencia, 5) + ZT(m.pis, 11) +
           (m.sexo != 0 ? QStringLiteral("2") : QStringLiteral("1")) + data(m.nascimento) + ZT(m.grau, 2) +
           brancos(4) + ValorDigitos(8, m.salario) + QStringLiteral("44") + data(m.admissao) + raw(tipo, 2) + dia +
           AA(m.nome, 40) + A(m.ctps, 8) + A(m.serie, 4) + brancos(7) + raw(racaCAGED(m.raca), 1) + QStringLiteral("2") +
           ZT(m.cbo, 6) + QStringLiteral("2") + A(m.ufCtps, 2) + QStringLiteral("0") + ZT(m.cpf, 11) +
           ZT(m.cep, 8) + brancos(81);
}

QStringList ArquivoCAGED::registros() const
{
    const std::vector<MovimentoCAGED> lista = selecionados();
    QStringList linhas;
    linhas << registroA(int(lista.size())) << registroB();
    int sequencia = 3;
    for (const MovimentoCAGED &m : lista)
        linhas << registroC(m, sequencia++);
    linhas << m_dados.empresa.registroZ;
    return linhas;
}

bool ArquivoCAGED::grava(const QString &caminho, QString *erro) const
{
    auto falha = [erro](const QString &texto) {
        if (erro)
            *erro = texto;
        return false;
    };
    const QString invalido = valida();
    if (!invalido.isEmpty())
        return falha(invalido);
    const QStringList linhas = registros();
    // The closing line is the company's own, written as stored.
    for (int i = 0; i + 1 < linhas.size(); ++i)
        if (linhas[i].size() != 240)
            return falha(QStringLiteral("Registro %1 do arquivo com %2 posições em vez de 240; arquivo não gerado.")
                             .arg(i + 1)
                             .arg(linhas[i].size()));
    TextFileWriter arquivo(TextEncoding::Windows1252, LineEnding::CrLf);
    if (!arquivo.open(caminho))
        return falha(QStringLiteral("Não foi possível criar o arquivo %1: %2").arg(caminho, arquivo.errorString()));
    for (const QString &linha : linhas)
        arquivo.writeLine(linha);
    if (!arquivo.lossless()) {
        arquivo.cancel();
        return falha(QStringLiteral("Há caracteres sem representação no arquivo (nome, bairro ou e-mail); "
                                    "corrija o cadastro. Arquivo não gerado."));
    }
    if (!arquivo.commit())
        return falha(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(caminho, arquivo.errorString()));
    return true;
}

bool GravaArquivoCAGED(const DadosCAGED &dados, const QString &pasta)
{
    if (!QDir(pasta).exists())
        CriaPasta(pasta);
    if (!QDir(pasta).exists()) {
        ShowMessage(QStringLiteral("Não foi possivel criar o diretório ") + QDir::toNativeSeparators(pasta)
                    + QStringLiteral(" para gravar o Arquivo Crie Manualmente..."));
        return false;
    }
    const QString caminho = QDir(pasta).absoluteFilePath(ArquivoCAGED::nomeArquivo(dados.mes, dados.ano));
    QString erro;
    if (!ArquivoCAGED(dados).grava(caminho, &erro)) {
        ShowMessage(erro);
        return false;
    }
    // The file really written, as this machine names it (as the SEFIP's says it).
    ShowMessage(QStringLiteral("Arquivo gerado em..: ") + QDir::toNativeSeparators(caminho));
    return true;
}

} // namespace zuzaz
