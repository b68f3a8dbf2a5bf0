#include "ArquivoSIGA.h"

#include "data/DigitosVerificadores.h"
#include "data/RegistroFixo.h"
#include "data/RotinasTexto.h"
#include "platform/textfile/TextFile.h"

#include <QDir>
#include <QVariant>
#include <memory>
#include <utility>

namespace zuzaz {

namespace {

using F = FormaCampo;

QString brancos(int n)
{
    return QString(n, QLatin1Char(' '));
}

QVariant valor(const Currency &v)
{
    return QVariant::fromValue(v);
}

QVariant data(const QDate &d)
{
    return QVariant::fromValue(d);
}

// ZT(n): "0" prepended up to n; a longer text does not fit (the field is fixed).
QString zeros(const QString &texto, int n)
{
    return ZeroEsquerda(texto.trimmed(), n);
}

QString quemFuncionario(int matfun, const QString &nome)
{
    return nome.trimmed().isEmpty() ? QStringLiteral("Funcionário %1").arg(matfun) : nome.trimmed();
}

// The record, or an empty text with "quem - fault" in *falha (the first fault only).
QString monta(const std::vector<CampoFixo> &campos, int largura, const QString &quem, QString *falha)
{
    QString erro;
    const QString r = montaRegistro(campos, largura, &erro);
    if (r.isEmpty() && falha && falha->isEmpty())
        *falha = quem + QStringLiteral(" - ") + erro;
    return r;
}

QString cpfDigitos(const QString &cpf)
{
    return NumeroSemPontuacao(cpf);
}

// A CPF may be left blank; an informed one is refused with a wrong check digit (the
// court's validator refuses it), in *falha as the other faults (the first one only).
void confereCPF(const QString &cpf, const QString &quem, QString *falha)
{
    // Written zero-filled: a CPF stored without its leading zeros is checked as written.
    const QString n = cpfDigitos(cpf).rightJustified(11, QLatin1Char('0'));
    if (!cpfDigitos(cpf).isEmpty() && n.size() == 11 && !DigitoCPF(n, DocumentoCPF) && falha && falha->isEmpty())
        *falha = quem + QStringLiteral(" - ") + TextoDigitoInvalido(QStringLiteral("CPF"), n);
}

const char *const Rotulos[] = {"0Cargo          ", "0Pessoal        ", "0Salario        ", "0Salario2       "};

} // namespace

// The SIGA item type each amount of the 2017 detail carries, by its place (positions
// 95 + 16 * place); empty for the places written as zeros and for the net pay (the last).
const char *const TiposSIGA2017[20] = {"00001", "00002", "00003", "00004", nullptr, "00006", "00007",
                                       "00501", "00502", "00503", "00504", "00505", "00506", "00507",
                                       nullptr, "00509", nullptr, "00511", "00512", nullptr};

QString TipoSIGA2017(int lugar)
{
    return lugar >= 0 && lugar < 20 && TiposSIGA2017[lugar] ? QString::fromLatin1(TiposSIGA2017[lugar]) : QString();
}

std::array<Currency, 20> ValoresSIGA2017(const std::map<QString, SomaTipoSIGA> &porTipo, const Currency &liquido)
{
    std::array<Currency, 20> v{};
    for (int i = 0; i < slot2::Liquido; ++i) {
        const QString tipo = TipoSIGA2017(i);
        const auto it = tipo.isEmpty() ? porTipo.end() : porTipo.find(tipo);
        if (it == porTipo.end())
            continue;
        // Earnings types ("00001".."00007") from the VALREM sums, deduction types ("005xx") from VALDES.
        v[size_t(i)] = tipo.startsWith(QLatin1String("005")) ? it->second.desconto : it->second.remuneracao;
    }
    v[slot2::Liquido] = liquido;
    return v;
}

QString ArquivoSIGA::nomeArquivo(Tipo tipo)
{
    switch (tipo) {
    case Tipo::Cargo:
        return QStringLiteral("Cargo.TXT");
    case Tipo::Pessoal:
        return QStringLiteral("Pessoal.TXT");
    case Tipo::Salario:
        return QStringLiteral("Salario.TXT");
    case Tipo::Salario2:
        return QStringLiteral("Salario2.TXT");
    }
    return QString();
}

ArquivoSIGA::ArquivoSIGA(EmpresaSIGA empresa, int mes, int ano, QDateTime agora)
    : m_empresa(std::move(empresa))
    , m_mes(mes)
    , m_ano(ano)
    , m_agora(std::move(agora))
{
}

QString ArquivoSIGA::cabecalho(Tipo tipo, QString *falha) const
{
    const std::vector<CampoFixo> campos{
        {QStringLiteral("Identificação"), 1, 16, F::Fixo, QString::fromLatin1(Rotulos[int(tipo)])},
        {QStringLiteral("Data"), 17, 26, F::Fixo, m_agora.date().toString(QStringLiteral("dd/MM/yyyy"))},
        {QStringLiteral("Hora"), 27, 34, F::Fixo, m_agora.time().toString(QStringLiteral("hh:mm:ss"))},
        {QStringLiteral("Sistema"), 35, 48, F::Fixo,
         tipo == Tipo::Cargo ? QStringLiteral("0001SIGA      ") : QStringLiteral("   1SIGA      ")},
        {QStringLiteral("Código TCM"), 49, 52, F::TextoDireita, m_empresa.codTcm},
        {QStringLiteral("Nome da empresa"), 53, 152, F::Texto, m_empresa.nome},
        {QStringLiteral("Sequência"), 153, 162, F::TextoDireita, QStringLiteral("1")},
    };
    return monta(campos, LarguraCabecalho, QStringLiteral("Empresa"), falha);
}

QString ArquivoSIGA::trailer(Tipo tipo, int linhas)
{
    if (tipo == Tipo::Cargo)
        return QStringLiteral("9") + StrZero(linhas, 10);
    return QStringLiteral("9") + PreencheEspacos(QString::number(linhas), 10, 0);
}

QString ArquivoSIGA::marcadorAtos(QString *falha) const
{
    const std::vector<CampoFixo> campos{
        {QStringLiteral("Tipo de registro"), 1, 1, F::Fixo, QStringLiteral("1")},
        {QStringLiteral("Código TCM"), 2, 5, F::TextoDireita, m_empresa.codTcm},
        {QStringLiteral("Nome da empresa"), 6, 105, F::Texto, m_empresa.nome},
        {QStringLiteral("Sequência"), 106, 115, F::TextoDireita, QStringLiteral("1")},
    };
    return monta(campos, 115, QStringLiteral("Empresa"), falha);
}

QStringList ArquivoSIGA::cargos(const std::vector<CargoSIGA> &lista, QString *falha) const
{
    QStringList linhas{cabecalho(Tipo::Cargo, falha)};
    int sequencia = 0;
    for (const CargoSIGA &c : lista) {
        ++sequencia;
        const std::vector<CampoFixo> campos{
            {QStringLiteral("Tipo de registro"), 1, 1, F::Fixo, QStringLiteral("1")},
            {QStringLiteral("Código TCM"), 2, 5, F::TextoDireita, m_empresa.codTcm},
            {QStringLiteral("Código do cargo"), 6, 15, F::Fixo, zeros(c.codigo, 10)},
            {QStringLiteral("Tipo SIGA do cargo"), 16, 16, F::Numero, QString::number(c.tipoSiga)},
            {QStringLiteral("Nome do cargo"), 17, 56, F::Texto, c.nome},
            {QStringLiteral("Quantidade de vagas"), 57, 60, F::Numero, QString::number(c.vagas)},
            {QStringLiteral("Vagas ocupadas"), 61, 64, F::Numero, QString::number(c.ocupadas)},
            {QStringLiteral("Lei"), 65, 74, F::TextoDireita, c.lei},
            {QStringLiteral("Data da lei"), 75, 82, F::Data, data(c.dataLei)},
            {QStringLiteral("Zeros"), 83, 88, F::Fixo, QStringLiteral("000000")},
            {QStringLiteral("Início da vigência da lei"), 89, 96, F::Data, data(c.inicioLei)},
            {QStringLiteral("Sequência"), 97, 106, F::TextoDireita, QString::number(sequencia)},
        };
        linhas << monta(campos, LarguraCargo, QStringLiteral("Cargo ") + c.codigo.trimmed(), falha);
    }
    linhas << trailer(Tipo::Cargo, int(lista.size()) + 2);
    return falha && !falha->isEmpty() ? QStringList() : linhas;
}

QStringList ArquivoSIGA::pessoal(const std::vector<AtoSIGA> &atos, QString *falha) const
{
    QStringList linhas{cabecalho(Tipo::Pessoal, falha)};
    int linha = 1;
    for (const AtoSIGA &a : atos) {
        ++linha;
        const std::vector<CampoFixo> campos{
            {QStringLiteral("Tipo de registro"), 1, 1, F::Fixo, QStringLiteral("1")},
            {QStringLiteral("Código TCM"), 2, 5, F::TextoDireita, m_empresa.codTcm},
            {QStringLiteral("Código SIGA do cargo"), 6, 15, F::Texto, a.codSiga},
            {QStringLiteral("Tipo de ato"), 16, 17, F::TextoDireita, a.tipoAto},
            {QStringLiteral("Matrícula"), 18, 27, F::Fixo, zeros(QString::number(a.matfun), 10)},
            {QStringLiteral("Admissão"), 28, 35, F::Data, data(a.admissao)},
            {QStringLiteral("Nome"), 36, 85, F::Texto, a.nome},
            {QStringLiteral("CPF"), 86, 96, F::NumeroOuBranco, cpfDigitos(a.cpf)},
            {QStringLiteral("Nascimento"), 97, 104, F::Data, data(a.nascimento)},
            {QStringLiteral("Número do ato"), 105, 116, F::Texto, a.numAto},
            {QStringLiteral("Data do ato"), 117, 124, F::Data, data(a.admissao)},
            {QStringLiteral("Imprensa oficial"), 125, 154, F::Texto, a.imprensa},
            {QStringLiteral("Número do concurso"), 155, 170, F::Texto, a.nrConcurso},
            {QStringLiteral("Número do ato de afastamento"), 171, 182, F::Texto, a.nrAtoAfast},
            {QStringLiteral("Brancos"), 183, 190, F::Fixo, brancos(8)},
            {QStringLiteral("Imprensa do ato de afastamento"), 191, 220, F::Texto, a.impAtoAfast},
            {QStringLiteral("Cargo efetivo"), 221, 221, F::Texto, a.cargoEfetivo},
            {QStringLiteral("Ano"), 222, 225, F::Numero, QString::number(m_ano)},
            {QStringLiteral("Mês"), 226, 227, F::Numero, QString::number(m_mes)},
            {QStringLiteral("Fundamento legal"), 228, 302, F::Texto, a.fundamento},
            {QStringLiteral("Branco"), 303, 303, F::Fixo, brancos(1)},
            {QStringLiteral("Regime"), 304, 304, F::NumeroOuBranco, a.regime.trimmed()},
            {QStringLiteral("Data de efetivação"), 305, 312, F::Data, data(a.dataEfetivacao)},
            {QStringLiteral("Acúmulo"), 313, 313, F::NumeroOuBranco, a.acumulo.trimmed()},
            {QStringLiteral("Órgão"), 314, 353, F::Texto, a.orgao},
            {QStringLiteral("Função"), 354, 393, F::Texto, a.funcao},
            {QStringLiteral("Função que exerce"), 394, 433, F::Texto, a.funcaoDe},
            {QStringLiteral("Lotação"), 434, 473, F::Texto, a.lotacao},
            {QStringLiteral("Ônus do cedente"), 474, 474, F::NumeroOuBranco, a.onusCedente.trimmed()},
            {QStringLiteral("Órgão cedente"), 475, 514, F::Texto, a.orgaoCeden},
            {QStringLiteral("Brancos"), 515, 530, F::Fixo, brancos(16)},
            {QStringLiteral("Cargo acumulado"), 531, 570, F::Texto, a.cargoAcum},
            {QStringLiteral("Data de publicação"), 571, 578, F::Data, data(a.dataPublic)},
            {QStringLiteral("Data de afastamento"), 579, 586, F::Data, data(a.dataAfast)},
            {QStringLiteral("Justificativa"), 587, 841, F::Texto, a.justifica},
            {QStringLiteral("Término do contrato"), 842, 849, F::Data, data(a.termCtr)},
            {QStringLiteral("Cargo anterior"), 850, 859, F::Texto, a.cargoAnt},
            {QStringLiteral("Brancos"), 860, 870, F::Fixo, brancos(11)},
            {QStringLiteral("Cargo de destino"), 871, 910, F::Texto, a.cargoDest},
            {QStringLiteral("Concurso"), 911, 911, F::Texto, a.concurso},
            {QStringLiteral("Anterior ao SIGA"), 912, 912, F::NumeroOuBranco, a.antSiga.trimmed()},
            {QStringLiteral("Linha"), 913, 922, F::TextoDireita, QString::number(linha)},
        };
        confereCPF(a.cpf, quemFuncionario(a.matfun, a.nome), falha);
        linhas << monta(campos, LarguraPessoal, quemFuncionario(a.matfun, a.nome), falha);
    }
    linhas << trailer(Tipo::Pessoal, int(atos.size()) + 2);
    return falha && !falha->isEmpty() ? QStringList() : linhas;
}

QStringList ArquivoSIGA::salario(const std::vector<SalarioSIGA> &lista, QString *falha) const
{
    QStringList linhas{cabecalho(Tipo::Salario, falha)};
    int linha = 1;
    int contador = 0;
    for (const SalarioSIGA &s : lista) {
        ++linha;
        ++contador;
        const Currency excedente = s.salMes < s.bruto ? s.bruto - s.salMes : Currency();
        const std::vector<CampoFixo> campos{
            {QStringLiteral("Tipo de registro"), 1, 1, F::Fixo, QStringLiteral("1")},
            {QStringLiteral("Código TCM"), 2, 5, F::TextoDireita, m_empresa.codTcm},
            {QStringLiteral("Tipo"), 6, 9, F::Fixo, QStringLiteral("   2")},
            {QStringLiteral("Contador"), 10, 15, F::TextoDireita, QString::number(contador)},
            {QStringLiteral("Classe SIGA"), 16, 16, F::Texto, s.classe},
            {QStringLiteral("CPF"), 17, 27, F::NumeroOuBranco, cpfDigitos(s.cpf)},
            {QStringLiteral("Função SIGA"), 28, 29, F::TextoDireita, s.tipoSiga},
            {QStringLiteral("Salário do mês"), 30, 45, F::Valor, valor(s.salMes)},
            {QStringLiteral("Outras vantagens"), 46, 61, F::Valor, valor(excedente)},
            {QStringLiteral("Outros descontos"), 62, 77, F::Valor, valor(s.outDesc)},
            {QStringLiteral("13º salário"), 78, 93, F::Valor, valor(s.decimo)},
            {QStringLiteral("INSS"), 94, 109, F::Valor, valor(s.inss)},
            {QStringLiteral("IRRF"), 110, 125, F::Valor, valor(s.irrf)},
            {QStringLiteral("Nome"), 126, 175, F::Texto, s.nome},
            {QStringLiteral("Ano"), 176, 179, F::Numero, QString::number(m_ano)},
            {QStringLiteral("Mês"), 180, 181, F::Numero, QString::number(m_mes)},
            {QStringLiteral("Linha"), 182, 191, F::TextoDireita, QString::number(linha)},
        };
        confereCPF(s.cpf, quemFuncionario(s.matfun, s.nome), falha);
        linhas << monta(campos, LarguraSalario, quemFuncionario(s.matfun, s.nome), falha);
    }
    linhas << trailer(Tipo::Salario, int(lista.size()) + 2);
    return falha && !falha->isEmpty() ? QStringList() : linhas;
}

QStringList ArquivoSIGA::salario2(const std::vector<Salario2SIGA> &lista, bool versao2017, QString *falha) const
{
    static const char *const NomesValores[20] = {
        "Salário base", "Outros proventos", "Gratificação", "Salário-família", "Zeros", "Horas extras",
        "13º salário", "Outros descontos", "IRRF", "IRRF do 13º", "Zeros", "Zeros", "Zeros", "INSS", "Zeros",
        "INSS do 13º", "Zeros", "Zeros", "Plano de saúde", "Líquido"};
    QStringList linhas{cabecalho(Tipo::Salario2, falha)};
    int contador = 0;
    for (const Salario2SIGA &s : lista) {
        ++contador;
        std::vector<CampoFixo> campos{
            {QStringLiteral("Tipo de registro"), 1, 1, F::Fixo, QStringLiteral("1")},
            {QStringLiteral("Código TCM"), 2, 5, F::TextoDireita, m_empresa.codTcm},
            {QStringLiteral("Órgão SIGA do setor"), 6, 9, F::TextoDireita, s.orgaoSiga},
            {QStringLiteral("Tipo do cargo"), 10, 10, F::NumeroOuBranco, s.tipoCargo.trimmed()},
            {QStringLiteral("Função SIGA"), 11, 12, F::TextoDireita, s.tipoFuncao},
            {QStringLiteral("Classe SIGA"), 13, 13, F::Texto, s.classe.trimmed()},
            {QStringLiteral("Nome"), 14, 63, F::Texto, s.nome},
            {QStringLiteral("CPF"), 64, 74, F::NumeroOuBranco, cpfDigitos(s.cpf)},
            {QStringLiteral("Matrícula"), 75, 84, F::Numero, QString::number(s.matfun)},
        };
        if (!versao2017)
            campos.push_back({QStringLiteral("Código SIGA do cargo"), 85, 94, F::Fixo, zeros(s.cargoSiga, 10)});
        else
            campos.push_back({QStringLiteral("Código SIGA do cargo"), 85, 94, F::TextoDireita,
                              s.temporario ? QString() : s.cargoSiga});
        for (int i = 0; i < 20; ++i)
            campos.push_back({versao2017 ? (i == slot2::Liquido        ? QString::fromUtf8(NomesValores[i])
                                            : TipoSIGA2017(i).isEmpty() ? QStringLiteral("Zeros")
                                                                        : QStringLiteral("Tipo ") + TipoSIGA2017(i))
                                         : QString::fromUtf8(NomesValores[i]),
                              95 + 16 * i,
                              110 + 16 * i, F::Valor, valor(s.valores[size_t(i)])});
        const QString jornada = QString::number(s.jornada);
        campos.push_back({QStringLiteral("Dias"), 415, 416, F::Fixo, QStringLiteral("30")});
        campos.push_back({QStringLiteral("Jornada"), 417, 419, F::TextoDireita, jornada});
        campos.push_back({QStringLiteral("Jornada do cargo"), 420, 422, F::TextoDireita, jornada});
        campos.push_back({QStringLiteral("Reservado"), 423, 434, F::Fixo,
                          versao2017 ? QStringLiteral("000000000000") : brancos(12)});
        campos.push_back({QStringLiteral("Ano"), 435, 438, F::Numero, QString::number(m_ano)});
        campos.push_back({QStringLiteral("Mês"), 439, 440, F::Numero, QString::number(m_mes)});
        if (!versao2017) {
            campos.push_back({QStringLiteral("Reservado"), 441, 449, F::Fixo, QStringLiteral("0        ")});
        } else {
            campos.push_back({QStringLiteral("Reservado"), 441, 441, F::Fixo, QStringLiteral("0")});
            campos.push_back({QStringLiteral("Função temporária"), 442, 449, F::TextoDireita,
                              s.temporario ? s.funcaoTemporaria : QString()});
        }
        campos.push_back({QStringLiteral("Sequência"), 450, 459, F::TextoDireita, QString::number(contador)});
        confereCPF(s.cpf, quemFuncionario(s.matfun, s.nome), falha);
        linhas << monta(campos, LarguraSalario2, quemFuncionario(s.matfun, s.nome), falha);
    }
    linhas << trailer(Tipo::Salario2, int(lista.size()) + 2);
    return falha && !falha->isEmpty() ? QStringList() : linhas;
}

bool GravaArquivosMesSIGA(const ArquivoSIGA &arquivo, const ArquivosMesSIGA &dados, const QString &pasta,
                          QString *erro)
{
    QString falha;
    const QStringList cargos = arquivo.cargos(dados.cargos, &falha);
    const QStringList pessoal = falha.isEmpty() ? arquivo.pessoal(dados.atos, &falha) : QStringList();
    QStringList salario, salario2;
    if (falha.isEmpty()) {
        if (dados.versao2)
            salario2 = arquivo.salario2(dados.salarios2, false, &falha);
        else
            salario = arquivo.salario(dados.salarios, &falha);
    }
    if (!falha.isEmpty()) {
        if (erro)
            *erro = falha + QStringLiteral(" Arquivos não gerados.");
        return false;
    }
    // The month's files are one set: each is written under a temporary name, and they
    // take their names only when all of them were written whole; a refusal of one (a
    // character without a byte in Windows-1252, a full disk) leaves none behind.
    const QDir dir(pasta);
    using T = ArquivoSIGA::Tipo;
    const std::pair<T, const QStringList *> arquivos[] = {
        {T::Cargo, &cargos}, {T::Pessoal, &pessoal}, {T::Salario, &salario}, {T::Salario2, &salario2}};
    std::vector<std::unique_ptr<TextFileWriter>> escritos;
    auto falhaGravacao = [&](const QString &texto) {
        for (auto &w : escritos)
            w->cancel();
        if (erro)
            *erro = texto;
        return false;
    };
    for (const auto &[tipo, linhas] : arquivos) {
        const QString caminho = dir.filePath(ArquivoSIGA::nomeArquivo(tipo));
        auto w = std::make_unique<TextFileWriter>(TextEncoding::Windows1252, LineEnding::CrLf);
        if (!w->open(caminho))
            return falhaGravacao(QStringLiteral("Não foi possível criar o arquivo %1: %2. Arquivos não gerados.")
                                     .arg(caminho, w->errorString()));
        for (const QString &linha : *linhas)
            w->writeLine(linha);
        escritos.push_back(std::move(w));
        if (!escritos.back()->lossless())
            return falhaGravacao(QStringLiteral("Há caracteres sem representação no arquivo %1 (nomes ou descrições); "
                                                "corrija o cadastro. Arquivos não gerados.")
                                     .arg(ArquivoSIGA::nomeArquivo(tipo)));
    }
    for (size_t i = 0; i < escritos.size(); ++i)
        if (!escritos[i]->commit())
            return falhaGravacao(QStringLiteral("Não foi possível gravar o arquivo %1: %2")
                                     .arg(ArquivoSIGA::nomeArquivo(arquivos[i].first), escritos[i]->errorString()));
    return true;
}

} // namespace zuzaz
