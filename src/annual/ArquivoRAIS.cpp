#include "ArquivoRAIS.h"

#include "data/DigitosVerificadores.h"
#include "data/RegistroFixo.h"
#include "data/RotinasTexto.h"

#include <utility>

namespace zuzaz {

namespace {

// A record written field after field: each field takes the positions after the last.
class Registro {
public:
    void numero(const QString &nome, int n, const QVariant &v) { add(nome, n, FormaCampo::Numero, v); }
    // Digits of a typed number (CNPJ, CPF, CEP, telephone), zero-filled.
    void zeros(const QString &nome, int n, const QString &v) { add(nome, n, FormaCampo::Numero, NumeroSemPontuacao(v)); }
    // A CNPJ, CPF or PIS: zero-filled as zeros() does; an informed number must carry its
    // check digits (a blank one is written as zeros, as the layout has it for "none").
    void cnpj(const QString &nome, int n, const QString &v) { documento(nome, n, v, DocumentoCNPJ); }
    // The declaring company's CNPJ: never "none". A blank one is refused, and zeros are
    // checked like any number (the one validator refuses a repeated digit).
    void cnpjDeclarante(const QString &nome, int n, const QString &v)
    {
        if (NumeroSemPontuacao(v).isEmpty() && m_falha.isEmpty())
            m_falha = QStringLiteral("%1 não informado, corrija no cadastro da empresa.").arg(nome);
        documento(nome, n, v, DocumentoCNPJ, true);
    }
    void cpf(const QString &nome, int n, const QString &v) { documento(nome, n, v, DocumentoCPF); }
    void pis(const QString &nome, const QString &v) { documento(nome, 11, v, -1); }
    void texto(const QString &nome, int n, const QString &v) { add(nome, n, FormaCampo::Texto, v); }
    void semAcento(const QString &nome, int n, const QString &v) { texto(nome, n, RemoveAcentos(v)); }
    void data(const QString &nome, const QDate &d) { add(nome, 8, FormaCampo::Data, d); }
    void diaMes(const QString &nome, const QString &v) { add(nome, 4, FormaCampo::Numero, v); }
    // An amount of 0 or less is written as zeros.
    void valor(const QString &nome, int n, const Currency &v)
    {
        add(nome, n, FormaCampo::Valor, QVariant::fromValue(v > Currency() ? v : Currency()));
    }
    void fixo(const QString &v) { add(QStringLiteral("fixo"), int(v.size()), FormaCampo::Fixo, v); }
    void brancos(int n) { fixo(QString(n, QLatin1Char(' '))); }
    void repete(QChar c, int n) { fixo(QString(n, c)); }
    int posicao() const { return m_pos; }

    QString monta(int largura, const QString &quem, QString *falha) const
    {
        if (!m_falha.isEmpty()) {
            if (falha)
                *falha = quem + m_falha;
            return QString();
        }
        QString f;
        const QString r = montaRegistro(m_campos, largura, &f);
        if (r.isEmpty() && falha)
            *falha = quem + f;
        return r;
    }

private:
    void add(const QString &nome, int n, FormaCampo forma, const QVariant &v)
    {
        m_campos.push_back({nome, m_pos, m_pos + n - 1, forma, v});
        m_pos += n;
    }
    void documento(const QString &nome, int n, const QString &v, int tipo, bool obrigatorio = false)
    {
        const QString d = NumeroSemPontuacao(v);
        const int digitos = tipo == DocumentoCNPJ ? 14 : 11;
        // Checked as written, zero-filled (a number stored without its leading zeros); the
        // CPF of the responsible is also written zero-filled to 14 as his inscription. A
        // number longer than its field is refused by the field's width.
        QString numero = d.size() > 11 && tipo != DocumentoCNPJ && d.startsWith(QLatin1String("000")) ? d.right(11) : d;
        if (numero.size() < digitos)
            numero = numero.rightJustified(digitos, QLatin1Char('0'));
        const bool informado = !d.isEmpty() && (obrigatorio || numero.count(QLatin1Char('0')) != numero.size());
        const bool valido = numero.size() != digitos || (tipo < 0 ? ValidaPIS(numero) : DigitoCPF(numero, tipo));
        if (informado && !valido && m_falha.isEmpty())
            m_falha = TextoDigitoInvalido(nome, numero);
        zeros(nome, n, v);
    }
    std::vector<CampoFixo> m_campos;
    QString m_falha;
    int m_pos = 1;
};

QString digitos(const QString &v, int de, int n)
{
    return NumeroSemPontuacao(v).mid(de, n);
}

} // namespace

ArquivoRAIS::ArquivoRAIS(DeclaracaoRAIS declaracao) : m_d(std::move(declaracao)) {}

bool ArquivoRAIS::leiauteDisponivel(int ano)
{
    return ano >= 2010 && ano <= 2020;
}

int ArquivoRAIS::largura() const
{
    return m_d.anoLayout >= 2020 ? 584 : 551;
}

int ArquivoRAIS::largura(int tipoRegistro) const
{
    return m_d.anoLayout == 2010 && tipoRegistro >= 2 ? 550 : largura();
}

QString ArquivoRAIS::nomeArquivo(const QString &ano)
{
    return QStringLiteral("RAIS") + ano.trimmed() + QStringLiteral(".DEC");
}

QString ArquivoRAIS::blocoAfastamentos(const QStringList &afastamentos)
{
    QString bloco;
    for (const QString &a : afastamentos.mid(0, 3))
        bloco += a;
    return bloco + QString(30 - bloco.size(), QLatin1Char('0'));
}

QStringList ArquivoRAIS::registros(QString *falha) const
{
    if (!leiauteDisponivel(m_d.anoLayout)) {
        if (falha)
            *falha = QStringLiteral("Leiaute da RAIS do ano-base %1 não disponível: escolha um ano de 2010 a 2020.")
                         .arg(m_d.anoLayout);
        return {};
    }
    const int ano = m_d.anoLayout;
    const bool novo = ano >= 2020;
    const int w = largura();
    const auto &e = m_d.empresa;
    const auto &p = m_d.patronais;
    QStringList linhas;
    int sequencia = 1;
    // The company's inscription: a CNPJ with its check digits, or (type 2) a CEI, which has
    // a check digit of its own and is written as typed.
    const auto inscricao = [&](Registro &r) {
        if (e.tipoInscricao == 2)
            r.zeros(QStringLiteral("CEI da empresa"), 14, e.cnpj);
        else
            r.cnpjDeclarante(QStringLiteral("CNPJ da empresa"), 14, e.cnpj);
    };
    const auto inicio = [&](Registro &r) {
        r.numero(QStringLiteral("Sequencial"), 6, sequencia);
        inscricao(r);
    };
    const auto fecha = [&](Registro &r, const QString &quem, int tipo) {
        const int largura = this->largura(tipo);
        if (r.posicao() <= largura)
            r.brancos(largura - r.posicao() + 1);
        const QString linha = r.monta(largura, quem, falha);
        if (linha.isEmpty())
            return false;
        linhas << linha;
        ++sequencia;
        return true;
    };
    const auto telefone = [&](Registro &r) {
        if (ano == 2011) {
            r.texto(QStringLiteral("Telefone"), 10, e.fone);
            return;
        }
        if (ano == 2012) {
            r.zeros(QStringLiteral("Telefone"), 11, e.fone);
            return;
        }
        r.zeros(QStringLiteral("DDD do telefone"), 2, digitos(e.fone, 0, 2));
        r.fixo(QStringLiteral("0"));
        r.zeros(QStringLiteral("Telefone"), 8, digitos(e.fone, 2, 8));
    };

    // Record 0: the responsible. 2012 onwards: the ministry's layouts of those years
    // (telephone of 11 positions at 213-223, rectification at 224). 2011: the older form of
    // the ministry's layouts (telephone of 10 positions at 213-222, so every later field one
    // position earlier: rectification at 223, e-mail 240-284), then "0551" at 357-360 and the
    // responsible's CPF at 361-371. 2010: the company's own inscription and address in
    // place of the responsible's, the telephone as 2012 onwards (213-223), "0550" at 358-361
    // and the CPF at 362-372, records 0 and 1 of 551 positions and records 2 and 9 of 550.
    // No public copy of the 2010 and 2011 layouts was at hand to check them against; these
    // are the forms this system has always written for those years. The responsible's
    // e-mail, name, CPF and birth date come from the company in every year (a blank
    // responsible is refused by the ministry).
    {
        Registro r;
        inicio(r);
        r.fixo(QStringLiteral("0001"));
        if (ano == 2010) {
            // The 2010 layout opens with the company itself; the responsible follows.
            inscricao(r);
            r.fixo(QStringLiteral("1"));
            r.semAcento(QStringLiteral("Nome da empresa"), 40, e.nome);
            r.texto(QStringLiteral("Endereço"), 40, e.endereco);
            r.zeros(QStringLiteral("Número do endereço"), 6, e.numero);
            r.brancos(21);
            r.texto(QStringLiteral("Bairro"), 19, e.bairro);
        } else {
            r.cpf(QStringLiteral("CPF do responsável"), 14, e.cpfResponsavel);
            r.fixo(QStringLiteral("4"));
            r.semAcento(QStringLiteral("Nome do responsável"), 40, e.nomeResponsavel);
            r.semAcento(QStringLiteral("Endereço do responsável"), 40, e.enderecoResponsavel);
            r.zeros(QStringLiteral("Número do endereço"), 6, e.numero);
            r.semAcento(QStringLiteral("Complemento"), 21, e.complemento);
            r.semAcento(QStringLiteral("Bairro"), 19, e.bairro);
        }
        r.zeros(QStringLiteral("CEP"), 8, e.cep);
        r.texto(QStringLiteral("Código do município"), 7, e.codMun);
        r.semAcento(QStringLiteral("Cidade"), 30, e.cidade.toUpper());
        r.texto(QStringLiteral("UF"), 2, e.uf);
        telefone(r);
        r.fixo(m_d.retificadora ? QStringLiteral("1") : QStringLiteral("2"));
        r.fixo(QStringLiteral("00000000"));
        r.data(QStringLiteral("Data de geração"), m_d.geradoEm);
        r.texto(QStringLiteral("E-mail do responsável"), 45, e.emailResponsavel);
        r.texto(QStringLiteral("Nome do responsável"), 52, e.nomeResponsavel);
        if (ano <= 2011) {
            r.brancos(20);
            r.fixo(ano == 2010 ? QStringLiteral("0550") : QStringLiteral("0551"));
        } else {
            r.brancos(24);
        }
        r.cpf(QStringLiteral("CPF do responsável"), 11, e.cpfResponsavel);
        r.fixo(QStringLiteral("000000000000"));
        r.data(QStringLiteral("Nascimento do responsável"), e.nascimentoResponsavel);
        if (!fecha(r, QStringLiteral("Registro do responsável: "), 0))
            return {};
    }

    // Record 1: the establishment.
    {
        // The layouts of 2013 and before: the employees' union and no employer contribution.
        const auto sindicatoSemPatronais = [&](Registro &r) {
            r.cnpj(QStringLiteral("CNPJ do sindicato dos empregados"), 14, e.cnpjSindicatoFuncionarios);
            r.repete(QLatin1Char('0'), 9 + 46);
            r.fixo(QStringLiteral("12"));
            r.repete(QLatin1Char('0'), 14);
            r.fixo(QStringLiteral("2"));
        };
        Registro r;
        inicio(r);
        r.fixo(QStringLiteral("001"));
        r.semAcento(QStringLiteral("Nome da empresa"), 52, e.nome);
        r.semAcento(QStringLiteral("Endereço"), 40, e.endereco);
        r.zeros(QStringLiteral("Número do endereço"), 6, e.numero);
        if (ano <= 2011)
            r.texto(QStringLiteral("Complemento"), 21, e.complemento);
        else
            r.brancos(21);
        r.texto(QStringLiteral("Bairro"), 19, e.bairro);
        r.zeros(QStringLiteral("CEP"), 8, e.cep);
        if (ano <= 2011)
            r.texto(QStringLiteral("Código do município"), 7, e.codMun);
        else
            r.zeros(QStringLiteral("Código do município"), 7, e.codMun);
        r.semAcento(QStringLiteral("Cidade"), 30, e.cidade);
        r.texto(QStringLiteral("UF"), 2, e.uf);
        telefone(r);
        r.texto(QStringLiteral("E-mail"), 45, e.email);
        r.zeros(QStringLiteral("Atividade (CNAE)"), 7, e.atividade);
        r.zeros(QStringLiteral("Natureza jurídica"), 4, e.natureza);
        if (ano <= 2011) {
            r.fixo(QStringLiteral("01051000000000000000"));
            r.texto(QStringLiteral("Ano-base"), 4, m_d.anoBase);
            const int porte = e.porte.toInt();
            r.numero(QStringLiteral("Porte"), 1, porte);
            if (ano == 2011)
                r.fixo(porte == 1 || porte == 2 ? QStringLiteral("1") : QStringLiteral("2"));
            r.fixo(QStringLiteral("2"));
            r.repete(QLatin1Char('0'), 30);
            r.fixo(QStringLiteral("2"));
            r.repete(QLatin1Char('0'), 31);
            sindicatoSemPatronais(r);
        } else {
            if (ano <= 2013) {
                r.fixo(QStringLiteral("000000"));  // no data-base month
            } else {
                r.fixo(QStringLiteral("0000"));
                r.zeros(QStringLiteral("Data Base"), 2, m_d.dataBase);
            }
            r.fixo(e.tipoInscricao == 2 ? QStringLiteral("3") : QStringLiteral("1"));
            r.zeros(QStringLiteral("Tipo RAIS"), 1, e.tipoRais);
            r.fixo(QStringLiteral("00"));
            if (e.tipoInscricao == 2)
                r.zeros(QStringLiteral("Inscrição"), 12, e.cnpj);
            else
                r.fixo(QStringLiteral("000000000000"));
            r.texto(QStringLiteral("Ano-base"), 4, m_d.anoBase);
            r.zeros(QStringLiteral("Porte"), 1, e.porte);
            r.zeros(QStringLiteral("Simples"), 1, e.simples);
            r.fixo(QStringLiteral("2"));
            if (ano <= 2013) {
                r.repete(QLatin1Char('0'), 62);
                sindicatoSemPatronais(r);
            } else {
                r.repete(QLatin1Char('0'), 30);
                r.fixo(QStringLiteral("200000000"));
                r.cnpj(QStringLiteral("CNPJ do sindicato dos empregados"), 14, e.cnpjSindicatoFuncionarios);
                r.valor(QStringLiteral("Contribuição associativa patronal"), 9, p.associativa);
                r.cnpj(QStringLiteral("CNPJ da contribuição sindical patronal"), 14, p.cnpjSindical);
                r.valor(QStringLiteral("Contribuição sindical patronal"), 9, p.sindical);
                r.cnpj(QStringLiteral("CNPJ da contribuição assistencial patronal"), 14, p.cnpjAssistencial);
                r.valor(QStringLiteral("Contribuição assistencial patronal"), 9, p.assistencial);
                r.cnpj(QStringLiteral("CNPJ da contribuição confederativa patronal"), 14, p.cnpjConfederativa);
                r.valor(QStringLiteral("Contribuição confederativa patronal"), 9, p.confederativa);
                r.fixo(QStringLiteral("1"));
                r.texto(QStringLiteral("Centraliza contribuição sindical"), 1, e.centralizaSindical);
                r.cnpj(QStringLiteral("CNPJ centralizador"), 14, e.cnpjCentralizadora);
                r.texto(QStringLiteral("Filiada a sindicato"), 1, e.filiadaSindicato);
                r.texto(QStringLiteral("Tipo de ponto"), 2, e.tipoPonto);
            }
        }
        if (!fecha(r, QStringLiteral("Registro do estabelecimento: "), 1))
            return {};
    }

    // Records 2: the employees.
    for (const auto &f : m_d.empregados) {
        const QString quem = QStringLiteral("Funcionário %1 - %2: ").arg(f.codigo).arg(f.nome.trimmed());
        if (!f.nascimento.isValid() || !f.admissao.isValid()) {
            if (falha)
                *falha = quem + QStringLiteral("sem data de nascimento ou de admissão.");
            return {};
        }
        // The worker is known by name, PIS and CPF: a blank one would be written as
        // zeros (or blanks) the RAIS refuses.
        const auto falta = [&](const QString &texto) {
            if (falha)
                *falha = quem + texto;
            return QStringList();
        };
        if (f.nome.trimmed().isEmpty())
            return falta(QStringLiteral("sem nome."));
        if (NumeroSemPontuacao(f.pis).size() != 11)
            return falta(QStringLiteral("PIS deve ter 11 dígitos (informado \"%1\").").arg(f.pis.trimmed()));
        if (NumeroSemPontuacao(f.cpf).size() != 11)
            return falta(QStringLiteral("CPF deve ter 11 dígitos (informado \"%1\").").arg(f.cpf.trimmed()));
        Registro r;
        inicio(r);
        r.fixo(QStringLiteral("002"));
        r.pis(QStringLiteral("PIS"), f.pis);
        r.semAcento(QStringLiteral("Nome"), 52, f.nome);
        r.data(QStringLiteral("Nascimento"), f.nascimento);
        r.zeros(QStringLiteral("Nacionalidade"), 2, f.nacionalidade);
        r.zeros(QStringLiteral("Ano de chegada"), 4, ano <= 2014 ? QStringLiteral("0000") : f.anoChegada);
        r.zeros(QStringLiteral("Grau de instrução"), 2, f.grau);
        r.cpf(QStringLiteral("CPF"), 11, f.cpf);
        r.zeros(QStringLiteral("CTPS"), 8, f.ctps);
        r.zeros(QStringLiteral("Série da CTPS"), 5, f.serie);
        r.data(QStringLiteral("Admissão"), f.admissao);
        r.zeros(QStringLiteral("Tipo de admissão"), ano == 2010 ? 1 : 2, f.tipoAdmissao);
        r.valor(QStringLiteral("Salário contratual"), 9, f.salarioContrato);
        r.fixo(QStringLiteral("1"));
        r.numero(QStringLiteral("Horas semanais"), 2, f.horasSemanais);
        r.zeros(QStringLiteral("CBO"), 6, f.cbo);
        r.numero(QStringLiteral("Vínculo"), 2, f.vinculo);
        r.zeros(QStringLiteral("Causa do desligamento"), 2, f.causaDesligamento);
        r.diaMes(QStringLiteral("Dia e mês do desligamento"), f.diaMesDesligamento);
        static const char *const nomesMeses[] = {"janeiro", "fevereiro", "março",    "abril",   "maio",     "junho",
                                                 "julho",   "agosto",    "setembro", "outubro", "novembro", "dezembro"};
        for (int m = 0; m < 12; ++m)
            r.valor(QStringLiteral("Remuneração de ") + QString::fromUtf8(nomesMeses[m]), 9, f.meses[m]);
        r.valor(QStringLiteral("Adiantamento do 13º"), 9, f.adiantamento13);
        r.zeros(QStringLiteral("Mês do adiantamento do 13º"), 2,
                ano == 2010 ? QStringLiteral("00") : f.mesAdiantamento13);
        r.valor(QStringLiteral("Parcela final do 13º"), 9, f.final13);
        r.zeros(QStringLiteral("Mês da parcela final do 13º"), 2, ano == 2010 ? QStringLiteral("00") : f.mesFinal13);
        r.numero(QStringLiteral("Raça"), 1, f.raca);
        r.fixo(f.tipoDeficiencia > 0 ? QStringLiteral("1") : QStringLiteral("2"));
        r.zeros(QStringLiteral("Tipo de deficiência"), 1, QString::number(f.tipoDeficiencia));
        r.fixo(f.deficiente ? QStringLiteral("1") : QStringLiteral("2"));
        if (ano == 2010)
            r.repete(QLatin1Char('0'), 9);
        else
            r.valor(QStringLiteral("Aviso prévio indenizado"), 9, f.avisoIndenizado);
        r.fixo(f.sexo == 1 ? QStringLiteral("2") : QStringLiteral("1"));
        r.fixo(blocoAfastamentos({f.afastamentos.mid(0, 10), f.afastamentos.mid(10, 10), f.afastamentos.mid(20, 10)}));
        // 2012 declares no leave days; 2011 and 2010 the days stored on the leaves.
        r.numero(QStringLiteral("Dias de afastamento"), 3, ano == 2012 ? 0 : f.diasAfastamento);
        const auto contribuicao = [&r](bool tem, const QString &cnpj, const Currency &v) {
            if (!tem) {
                r.repete(QLatin1Char('0'), 22);
                return;
            }
            r.cnpj(QStringLiteral("CNPJ do sindicato"), 14, cnpj);
            r.valor(QStringLiteral("Contribuição sindical"), 8, v);
        };
        if (ano == 2010) {
            // The union's contribution of March, then the layout's closing constants.
            r.repete(QLatin1Char('0'), 90);
            contribuicao(f.contribuicaoMarco > Currency(), f.cnpjSindicato, f.contribuicaoMarco);
            r.repete(QLatin1Char('0'), 87);
            r.fixo(QStringLiteral("2000000000000"));
            if (!fecha(r, quem, 2))
                return {};
            continue;
        }
        r.valor(QStringLiteral("Férias indenizadas"), 8, f.feriasIndenizadas);
        const bool sindicalizado = f.sindicalizado.trimmed() == QLatin1String("1");
        if (ano <= 2014) {
            r.repete(QLatin1Char('0'), 82);
            contribuicao(true, f.cnpjSindicatoRais, f.valorSindicato);
            // 2011: no confederative contribution and no workplace municipality.
            r.repete(QLatin1Char('0'), ano == 2011 ? 22 + 22 + 7 : 22);
        } else if (novo) {
            r.repete(QLatin1Char('0'), 38);
            contribuicao(sindicalizado, f.cnpjAssociativa, f.associativa);
            r.repete(QLatin1Char('0'), 66);
        } else {
            r.repete(QLatin1Char('0'), 38);
            contribuicao(sindicalizado, f.cnpjSindicato, f.valorSindicato);
            r.repete(QLatin1Char('0'), 22);
            contribuicao(true, f.cnpjSindicato, f.valorSindicato);
            r.repete(QLatin1Char('0'), 22);
        }
        if (ano != 2011) {
            r.cnpj(QStringLiteral("CNPJ da contribuição confederativa"), 14, f.cnpjConfederativa);
            r.valor(QStringLiteral("Contribuição confederativa"), 8, f.confederativa);
            r.zeros(QStringLiteral("Município do local de trabalho"), 7, e.codIbge);
        }
        for (int m = 0; m < 12; ++m)
            r.numero(QStringLiteral("Horas extras"), 3, f.horasExtras[m]);
        if (ano <= 2014) {
            r.fixo(QStringLiteral("2"));
        } else {
            for (const auto &[nome, v] : {std::pair{"Sindicalizado", f.sindicalizado}, std::pair{"Gestante", f.gravida},
                                          std::pair{"Tempo parcial", f.parcial},
                                          std::pair{"Teletrabalho", f.teletrabalho},
                                          std::pair{"Intermitente", f.intermitente}})
                r.texto(QString::fromUtf8(nome), 1, v);
        }
        if (novo) {
            r.numero(QStringLiteral("Código do funcionário"), 30, f.codigo);
            r.fixo(QStringLiteral("000"));
        }
        if (!fecha(r, quem, 2))
            return {};
    }

    // Record 9: closing.
    {
        Registro r;
        inicio(r);
        r.fixo(QStringLiteral("009000001"));
        r.numero(QStringLiteral("Quantidade de registros 2"), 6, qint64(m_d.empregados.size()));
        if (!fecha(r, QStringLiteral("Registro de fechamento: "), 9))
            return {};
    }
    return linhas;
}

bool ArquivoRAIS::grava(const QString &caminho, QString *erro) const
{
    QString falha;
    const QStringList linhas = registros(&falha);
    if (linhas.isEmpty()) {
        if (erro)
            *erro = falha + QStringLiteral(" Arquivo não gerado.");
        return false;
    }
    // The 2010 records differ in width (each checked against its own above).
    if (m_d.anoLayout == 2010)
        return GravaLinhasArquivo(linhas, caminho, QStringLiteral("nomes ou endereços"), erro);
    return GravaRegistrosFixos(linhas, largura(), caminho, QStringLiteral("nomes ou endereços"), erro);
}

} // namespace zuzaz
