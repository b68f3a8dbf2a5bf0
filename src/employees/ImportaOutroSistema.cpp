#include "ImportaOutroSistema.h"

#include "data/Dados.h"
#include "data/DigitosVerificadores.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/FbConnection.h"
#include "platform/system/PathMapper.h"
#include "platform/textfile/CaracteresProibidos.h"
#include "platform/textfile/Cp1252.h"
#include "platform/textfile/TextFile.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <stdexcept>

namespace zuzaz {

namespace {

QString S(const char *s)
{
    return QString::fromUtf8(s);
}

QString textoDe(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString().trimmed();
}

// A value of the other system's database that came as text (a text column).
bool texto(const QVariant &v)
{
    return v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray;
}

std::optional<QDate> dataValida(const QDate &d, bool &ok)
{
    ok = d.isValid() && d.year() >= 1900 && d.year() <= 2100;
    return ok ? std::optional<QDate>(d) : std::nullopt;
}

// The other system's columns read as text, with this system's column widths.
struct Texto {
    const char *coluna;
    const char *rotulo;
    QString FuncionarioOutroSistema::*destino;
    int largura;
    bool digitos;  // a document number: punctuation left out, digits only
};

const Texto textos[] = {
    {"FU_NOME", "Nome", &FuncionarioOutroSistema::nome, 50, false},
    {"FU_ENDERECO", "Endereço", &FuncionarioOutroSistema::endereco, 50, false},
    {"FU_BAIRRO", "Bairro", &FuncionarioOutroSistema::bairro, 40, false},
    {"FU_CEP", "CEP", &FuncionarioOutroSistema::cep, 8, true},
    {"FU_TEL1", "Telefone", &FuncionarioOutroSistema::fone, 11, true},
    {"FU_CELULAR", "Celular", &FuncionarioOutroSistema::celular, 11, true},
    {"FU_RG", "RG", &FuncionarioOutroSistema::rg, 15, false},
    {"FU_PIS", "PIS", &FuncionarioOutroSistema::pis, 11, true},
    {"FU_CARTEIRA_TRAB", "Carteira de Trabalho", &FuncionarioOutroSistema::ctps, 11, false},
    {"FU_CARTEIRA_TRAB_SERIE", "Série da Carteira", &FuncionarioOutroSistema::serie, 5, false},
    {"FU_TITULOELEITORAL", "Título Eleitoral", &FuncionarioOutroSistema::titulo, 13, true},
    {"FU_TITULOELEITORAL_SECAO", "Seção Eleitoral", &FuncionarioOutroSistema::secao, 4, true},
    {"FU_TITULOELEITORAL_ZONA", "Zona Eleitoral", &FuncionarioOutroSistema::zona, 4, true},
    {"FU_PAI", "Pai", &FuncionarioOutroSistema::pai, 60, false},
    {"FU_MAE", "Mãe", &FuncionarioOutroSistema::mae, 60, false},
    {"FU_GRAU_INSTRUCAO", "Grau de Instrução", &FuncionarioOutroSistema::grau, 2, false},
};

} // namespace

ImportacaoOutroSistema::ImportacaoOutroSistema(QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("ImportacaoOutroSistema"));
    CDS_OutFunc = new ClientDataSet(QStringLiteral("CDS_OutFunc"), this);
    CDS_OutFunc->setConnection(&IMP_OUT.connection());
    CDS_OutFunc->setCommandText(QStringLiteral("select * from funcionario_dados"));
    DS_OutFunc = new DataSource(CDS_OutFunc, this);
    DS_OutFunc->setObjectName(QStringLiteral("DS_OutFunc"));
}

ImportacaoOutroSistema::~ImportacaoOutroSistema()
{
    CDS_OutFunc->close();
    IMP_OUT.disconnect();
}

ImportacaoOutroSistema &OutroSistema(TDMDados &dados)
{
    if (QObject *o = dados.findChild<QObject *>(QStringLiteral("ImportacaoOutroSistema"), Qt::FindDirectChildrenOnly))
        return *static_cast<ImportacaoOutroSistema *>(o);
    return *new ImportacaoOutroSistema(&dados);
}

std::optional<QDate> LeDataOutroSistema(const QVariant &valor, bool &ok)
{
    ok = true;
    if (valor.isNull())
        return std::nullopt;
    if (valor.typeId() == QMetaType::QDate)
        return dataValida(valor.toDate(), ok);
    if (valor.typeId() == QMetaType::QDateTime)
        return dataValida(valor.toDateTime().date(), ok);
    const QString t = valor.toString().trimmed();
    if (t.isEmpty())
        return std::nullopt;
    static const QRegularExpression br(QStringLiteral("^(\\d{2})[/.](\\d{2})[/.](\\d{4})$"));
    static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})([ T]\\d{2}:\\d{2}(:\\d{2}(\\.\\d+)?)?)?$"));
    if (const auto m = br.match(t); m.hasMatch())
        return dataValida(QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt()), ok);
    if (const auto m = iso.match(t); m.hasMatch())
        return dataValida(QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()), ok);
    ok = false;
    return std::nullopt;
}

std::optional<int> LeInteiroOutroSistema(const QVariant &valor, bool &ok)
{
    ok = true;
    if (valor.isNull())
        return std::nullopt;
    if (!texto(valor)) {
        bool convertido = false;
        const double d = valor.toDouble(&convertido);
        ok = convertido && d == double(qint64(d)) && d >= 0 && d < 1e9;
        return ok ? std::optional<int>(int(d)) : std::nullopt;
    }
    const QString t = valor.toString().trimmed();
    if (t.isEmpty())
        return std::nullopt;
    static const QRegularExpression inteiro(QStringLiteral("^\\d{1,9}$"));
    ok = inteiro.match(t).hasMatch();
    return ok ? std::optional<int>(t.toInt()) : std::nullopt;
}

std::optional<Currency> LeMoedaOutroSistema(const QVariant &valor, bool &ok)
{
    ok = true;
    if (valor.isNull())
        return std::nullopt;
    std::optional<Currency> v;
    if (valor.typeId() == QMetaType::Double || valor.typeId() == QMetaType::Float)
        v = Currency::fromDouble(valor.toDouble()).rounded(2, Rounding::HalfAwayZero);
    else if (!texto(valor))
        v = Currency::fromVariant(valor);
    else {
        const QString t = valor.toString().trimmed();
        if (t.isEmpty())
            return std::nullopt;
        v = t.contains(QLatin1Char(',')) ? Currency::parseBrazilian(t) : Currency::parse(t);
    }
    ok = v.has_value() && !(*v < Currency());
    return ok ? v : std::nullopt;
}

std::optional<QString> LeDigitosOutroSistema(const QVariant &valor, bool &ok)
{
    ok = true;
    QString t = textoDe(valor);
    static const QRegularExpression pontuacao(QStringLiteral("[.\\-/() ]"));
    t.remove(pontuacao);
    if (t.isEmpty())
        return std::nullopt;
    static const QRegularExpression digitos(QStringLiteral("^\\d+$"));
    ok = digitos.match(t).hasMatch();
    return ok ? std::optional<QString>(t) : std::nullopt;
}

LeituraOutroSistema LeFuncionarioOutroSistema(const std::function<QVariant(const QString &)> &coluna, int linha)
{
    LeituraOutroSistema r;
    FuncionarioOutroSistema &f = r.funcionario;
    f.id = textoDe(coluna(QStringLiteral("ID_FUNCIONARIO")));
    const QString nomeLido = textoDe(coluna(QStringLiteral("FU_NOME")));
    auto recusa = [&](const char *col, const char *rotulo, const QString &porque) {
        r.erro = S("Linha %1 do outro sistema (código %2%3): %4 (%5) %6. Nenhum dado deste funcionário foi importado.")
                     .arg(linha)
                     .arg(f.id.isEmpty() ? S("sem código") : f.id,
                          nomeLido.isEmpty() ? QString() : QStringLiteral(" - ") + textoEmUmaLinha(nomeLido), S(rotulo),
                          QString::fromLatin1(col), porque);
        return r;
    };
    auto invalido = [&](const char *col, const char *rotulo) {
        return recusa(col, rotulo, S("com valor inválido \"%1\"").arg(textoDe(coluna(QString::fromLatin1(col)))));
    };

    for (const Texto &t : textos) {
        QString valor = textoDe(coluna(QString::fromLatin1(t.coluna)));
        if (t.digitos) {
            bool ok = true;
            valor = LeDigitosOutroSistema(valor, ok).value_or(QString());
            if (!ok)
                return invalido(t.coluna, t.rotulo);
        }
        if (valor.size() > t.largura)
            return recusa(t.coluna, t.rotulo,
                          S("com %1 caracteres, mais que os %2 do cadastro: \"%3\"")
                              .arg(valor.size())
                              .arg(t.largura)
                              .arg(valor));
        // The same characters as typed text: no line break, TAB or other control, no "|",
        // nothing the database cannot keep.
        if (const qsizetype i = posicaoCaractereProibido(valor, SeparadoresDigitacao); i >= 0)
            return recusa(t.coluna, t.rotulo,
                          S("com um caractere que não pode ser gravado (%1, na posição %2): \"%3\"")
                              .arg(nomeCaractereProibido(valor[i]))
                              .arg(i + 1)
                              .arg(textoEmUmaLinha(valor)));
        if (!cp1252::canEncode(valor))
            return recusa(t.coluna, t.rotulo,
                          S("com um caractere que não pode ser gravado (fora do alfabeto do cadastro): \"%1\"")
                              .arg(valor));
        f.*t.destino = valor;
    }
    if (f.nome.isEmpty())
        return recusa("FU_NOME", "Nome", S("vazio"));

    bool ok = true;
    const auto cpf = LeDigitosOutroSistema(coluna(QStringLiteral("FU_CPF")), ok);
    if (!ok || (cpf && (cpf->size() != 11 || !DigitoCPF(*cpf, DocumentoCPF))))
        return invalido("FU_CPF", "CPF");
    if (!cpf)
        return recusa("FU_CPF", "CPF", S("vazio"));
    f.cpf = *cpf;

    const auto admissao = LeDataOutroSistema(coluna(QStringLiteral("FU_DTADMISSAO")), ok);
    if (!ok)
        return invalido("FU_DTADMISSAO", "Data de Admissão");
    if (!admissao)
        return recusa("FU_DTADMISSAO", "Data de Admissão", S("vazia"));
    f.admissao = *admissao;
    const auto nascimento = LeDataOutroSistema(coluna(QStringLiteral("FU_DTNASCIMENTO")), ok);
    if (!ok)
        return invalido("FU_DTNASCIMENTO", "Data de Nascimento");
    f.nascimento = nascimento.value_or(QDate());

    f.estadoCivil = LeInteiroOutroSistema(coluna(QStringLiteral("FU_ESTADO_CIVIL")), ok);
    if (!ok)
        return invalido("FU_ESTADO_CIVIL", "Estado Civil");
    f.raca = LeInteiroOutroSistema(coluna(QStringLiteral("FU_COR")), ok);
    if (!ok)
        return invalido("FU_COR", "Raça/Cor");
    const auto salario = LeMoedaOutroSistema(coluna(QStringLiteral("FU_SALARIO")), ok);
    if (!ok)
        return invalido("FU_SALARIO", "Salário");
    f.salario = salario.value_or(Currency());
    return r;
}

void PreencheFuncionarioImportado(ClientDataSet &func, const FuncionarioOutroSistema &f, const QString &cidade,
                                  const QDate &hoje)
{
    auto poe = [&func](const char *campo, const QVariant &v) { func.fieldByName(QString::fromLatin1(campo)).setValue(v); };
    auto texto = [](const QString &t) { return t.isEmpty() ? QVariant() : QVariant(t); };
    auto inteiro = [](const std::optional<int> &i) { return i ? QVariant(*i) : QVariant(); };
    poe("NOME", f.nome);
    poe("ADMISSAO", f.admissao);
    poe("DATAFGTS", f.admissao);
    poe("DNASCTO", f.nascimento.isValid() ? QVariant(f.nascimento) : QVariant());
    poe("BAIRRO", texto(f.bairro));
    poe("CELULAR", texto(f.celular));
    poe("CPF", f.cpf);
    poe("CTPS", texto(f.ctps));
    poe("SERIE", texto(f.serie));
    poe("ENDERECO", texto(f.endereco));
    poe("ESTCIV", inteiro(f.estadoCivil));
    poe("FONE", texto(f.fone));
    poe("GRAU", texto(f.grau));
    poe("MAE", texto(f.mae));
    poe("PAI", texto(f.pai));
    poe("NUMCEP", texto(f.cep));
    poe("PIS", texto(f.pis));
    poe("RACA", inteiro(f.raca));
    poe("RG", texto(f.rg));
    func.fieldByName(QStringLiteral("SALARIO")).setAsCurrency(f.salario);
    poe("TITTULO", texto(f.titulo));
    poe("SECCAO", texto(f.secao));
    poe("ZONA", texto(f.zona));
    // The site's fixed values: the clerk completes the record afterwards.
    poe("AGESAL", QStringLiteral("1111"));
    poe("BCOSAL", QStringLiteral("001"));
    poe("CODCAT", QStringLiteral("01"));
    poe("CODCON", 1);
    poe("DATACAD", hoje);
    poe("EMP", EmpresaImportacao);
    poe("FUNCAO", QStringLiteral("01001"));
    poe("JORNADA", 220);
    poe("NACIONALIDADE", QStringLiteral("10"));
    poe("SETOR", QStringLiteral("001001001"));
    poe("RAIS_VINC", 10);
    poe("NOMCID", texto(cidade.left(40)));
}

ConfiguracaoImportacao LeConfiguracaoImportacao(const QStringList &linhas)
{
    return {linhas.value(0).trimmed(), linhas.value(1).trimmed()};
}

ConfiguracaoImportacao LeArquivoImportacao(const QString &arquivo)
{
    return LeConfiguracaoImportacao(TextFileReader::readAll(paths::mapPath(arquivo)).value_or(QStringList()));
}

QString CidadeImportacao(db::Connection &con, const ConfiguracaoImportacao &config)
{
    if (!config.cidade.isEmpty())
        return config.cidade;
    const db::QueryResult e =
        con.execute(QStringLiteral("select CIDADE from EMPRESA where CODIGO = ?"), {EmpresaImportacao});
    return e.rows.empty() ? QString() : textoDe(e.rows.front()[0]);
}

QString RecusaCidadeImportacao(const QString &cidade)
{
    constexpr int TamanhoCidade = 40;  // FUNCIONARIOS.NOMCID
    if (cidade.size() > TamanhoCidade)
        return QStringLiteral("A cidade da importação tem %1 caracteres; o cadastro guarda até %2. Corrija a linha 2 "
                              "do arquivo %3.")
            .arg(cidade.size())
            .arg(TamanhoCidade)
            .arg(ArquivoImportacao);
    if (const QString t = TextoCaractereProibido(QStringLiteral("A cidade da importação"), cidade); !t.isEmpty())
        return t;
    return {};
}

namespace {

// Two database paths naming one database: a local file by its real path (links and "." or
// ".." followed), a server's by host and path as written.
bool mesmoBanco(const QString &a, const QString &b)
{
    auto chave = [](const QString &banco) {
        const QString mapeado = paths::mapDatabasePath(banco.trimmed());
        const QFileInfo arquivo(mapeado);
        if (arquivo.exists())
            return arquivo.canonicalFilePath();
        return QDir::cleanPath(mapeado);
    };
    return !a.trimmed().isEmpty() && chave(a) == chave(b);
}

} // namespace

QString ConectaBancoImportacao(db::Database &importacao, const db::Database &principal,
                               const ConfiguracaoImportacao &config)
{
    if (config.banco.isEmpty())
        return S("O banco de dados do outro sistema não está informado: escreva o caminho dele na primeira "
                 "linha do arquivo \"%1\".")
            .arg(ArquivoImportacao);
    if (mesmoBanco(config.banco, principal.database()))
        return S("O arquivo \"%1\" aponta para o banco de dados deste sistema (%2): escreva na primeira linha o "
                 "banco do outro sistema.")
            .arg(ArquivoImportacao, config.banco);
    if (importacao.connected() && importacao.database() == config.banco)
        return {};
    importacao.disconnect();
    importacao.setDatabase(config.banco);
    importacao.setUser(principal.user());
    importacao.setPassword(principal.password());
    try {
        importacao.connect();
    } catch (const std::exception &e) {
        return S("Não foi possível abrir o banco de dados do outro sistema \"%1\": %2")
            .arg(config.banco, QString::fromUtf8(e.what()));
    }
    return {};
}

ResultadoImportacao ImportaFuncionarioOutroSistema(TDMDados &dados, ClientDataSet &func,
                                                   const FuncionarioOutroSistema &f, const QString &cidade,
                                                   const QDate &hoje)
{
    ResultadoImportacao r;
    if (const QString recusa = RecusaCidadeImportacao(cidade); !recusa.isEmpty()) {
        r.recusa = recusa;
        return r;
    }
    const db::QueryResult ja = dados.TOLV.connection().execute(
        QStringLiteral("select first 1 CODIGO from FUNCIONARIOS where CPF = ?"), {f.cpf});
    if (!ja.rows.empty()) {
        r.recusa = TextoCPFJaCadastradoImportacao;
        return r;
    }
    func.append();
    try {
        const int codigo = dados.NovoCod(QStringLiteral("FUNCIONARIOS"), QStringLiteral("CODIGO"),
                                         func.fieldByName(QStringLiteral("CODIGO")));
        func.fieldByName(QStringLiteral("CODIGO")).setAsInteger(codigo);
        PreencheFuncionarioImportado(func, f, cidade, hoje);
        func.post();
        if (func.applyUpdates(0) > 0)
            throw std::runtime_error(S("O funcionário %1 não foi importado.").arg(f.nome).toStdString());
        r.codigo = codigo;
    } catch (...) {
        // Nothing half-made stays in the list: the row was not written.
        if (func.state() != DataSetState::Browse)
            func.cancel();
        func.cancelUpdates();
        throw;
    }
    func.refresh();
    func.locate(QStringLiteral("CODIGO;EMP"), {r.codigo, EmpresaImportacao});
    return r;
}

ResultadoImportacao ImportaLinhaOutroSistema(TDMDados &dados, ClientDataSet &func, ClientDataSet &outros,
                                             const QString &cidade, const QDate &hoje)
{
    const LeituraOutroSistema l = LeFuncionarioOutroSistema(
        [&outros](const QString &coluna) {
            return outros.findField(coluna) ? outros.fieldByName(coluna).value() : QVariant();
        },
        outros.recNo());
    if (!l.ok())
        return {0, l.erro};
    return ImportaFuncionarioOutroSistema(dados, func, l.funcionario, cidade, hoje);
}

} // namespace zuzaz
