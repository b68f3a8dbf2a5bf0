#include "employees/ContratoWord.h"

#include "data/RotinasTexto.h"
#include "platform/currency/Currency.h"
#include "platform/db/FbConnection.h"
#include "platform/office/PacoteZip.h"
#include "platform/textfile/MotivoArquivo.h"

#include <QDir>
#include <QXmlStreamReader>

#include <algorithm>
#include <stdexcept>

namespace zuzaz {

namespace {

const QString NsWord = QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");
const QString ParteDocumento = QStringLiteral("word/document.xml");

// A run's text (w:t) in the part: where its content lies and what it reads.
struct TextoRun {
    qsizetype inicio = 0;  // first character of the content
    qsizetype fim = 0;     // the '<' of the closing tag
    QString texto;
    bool alterado = false;
};

QString escapaXml(const QString &texto)
{
    QString r;
    r.reserve(texto.size());
    for (const QChar c : texto) {
        if (c == u'&')
            r += QStringLiteral("&amp;");
        else if (c == u'<')
            r += QStringLiteral("&lt;");
        else if (c == u'>')
            r += QStringLiteral("&gt;");
        else if (c.unicode() < 0x20 && c != u'\t')
            r += u' ';  // not allowed in XML 1.0
        else
            r += c;
    }
    return r;
}

// The first place of `chave` in `texto` from `de` on that does not run into a longer
// word ("@NOME" inside "@NOME1", "@conta" inside "@conta_salario").
qsizetype achaChave(const QString &texto, const QString &chave, qsizetype de = 0)
{
    for (qsizetype p = texto.indexOf(chave, de, Qt::CaseInsensitive); p >= 0;
         p = texto.indexOf(chave, p + 1, Qt::CaseInsensitive)) {
        const qsizetype depois = p + chave.size();
        const auto palavra = [](QChar c) { return c.isLetterOrNumber() || c == u'_'; };
        if (depois >= texto.size() || !palavra(texto.at(depois)) || !palavra(chave.back()))
            return p;
    }
    return -1;
}

QString texto(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString().trimmed();
}

} // namespace

QStringList preencheDocumentoXml(QString &xml, const QList<SubstituicaoTexto> &substituicoes)
{
    std::vector<TextoRun> runs;
    std::vector<std::vector<int>> paragrafos;  // indexes into runs, each paragraph's runs in order
    std::vector<std::vector<int>> abertos;

    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        const auto token = r.readNext();
        if (token == QXmlStreamReader::StartElement && r.namespaceUri() == NsWord) {
            if (r.name() == u"p") {
                abertos.emplace_back();
            } else if (r.name() == u"t") {
                const qsizetype inicio = r.characterOffset();
                if (inicio >= 2 && xml.at(inicio - 2) == u'/' && xml.at(inicio - 1) == u'>')
                    continue;  // <w:t/>: nothing to fill
                TextoRun run;
                run.inicio = inicio;
                // The whole content up to the closing tag: a comment or a CDATA section in
                // it is part of what the run's text replaces, not left behind to repeat it.
                run.texto = r.readElementText(QXmlStreamReader::SkipChildElements);
                if (r.hasError())
                    break;
                run.fim = xml.lastIndexOf(u'<', r.characterOffset() - 1);
                if (run.fim < inicio)
                    break;
                runs.push_back(run);
                const int i = int(runs.size() - 1);
                if (abertos.empty())
                    paragrafos.push_back({i});
                else
                    abertos.back().push_back(i);
            }
        } else if (token == QXmlStreamReader::EndElement && r.namespaceUri() == NsWord && r.name() == u"p" &&
                   !abertos.empty()) {
            if (!abertos.back().empty())
                paragrafos.push_back(std::move(abertos.back()));
            abertos.pop_back();
        }
    }
    if (r.hasError())
        throw std::runtime_error(
            QStringLiteral("O texto do documento está danificado: %1.").arg(textfile::motivoXml(r)).toStdString());
    // A paragraph inside a text box ends before the one holding it: document order is
    // the order of the first run.
    std::sort(paragrafos.begin(), paragrafos.end(),
              [&](const std::vector<int> &a, const std::vector<int> &b) { return a.front() < b.front(); });

    QStringList semLugar;
    for (const SubstituicaoTexto &s : substituicoes) {
        if (s.chave.isEmpty())
            continue;
        bool achou = false;
        for (const std::vector<int> &par : paragrafos) {
            QString junto;
            for (int i : par)
                junto += runs[size_t(i)].texto;
            const qsizetype p = achaChave(junto, s.chave);
            if (p < 0)
                continue;
            // Take the key's characters out of the runs it spans; the value goes where it began.
            qsizetype ini = p, resto = s.chave.size(), base = 0;
            bool valorPosto = false;
            for (int i : par) {
                TextoRun &run = runs[size_t(i)];
                const qsizetype tam = run.texto.size();
                if (resto > 0 && ini < base + tam) {
                    const qsizetype de = ini - base;
                    const qsizetype n = std::min(resto, tam - de);
                    run.texto.remove(de, n);
                    if (!valorPosto) {
                        run.texto.insert(de, s.valor);
                        valorPosto = true;
                    }
                    run.alterado = true;
                    resto -= n;
                    ini += n;
                }
                base += tam;
                if (resto == 0)
                    break;
            }
            achou = true;
            break;
        }
        if (!achou)
            semLugar << s.chave;
    }

    for (auto it = runs.rbegin(); it != runs.rend(); ++it) {
        if (!it->alterado)
            continue;
        xml.replace(it->inicio, it->fim - it->inicio, escapaXml(it->texto));
        const qsizetype tag = xml.lastIndexOf(u'<', it->inicio - 1);
        if (!xml.mid(tag, it->inicio - tag).contains(QStringLiteral("xml:space")))
            xml.insert(it->inicio - 1, QStringLiteral(" xml:space=\"preserve\""));
    }
    return semLugar;
}

QString estadoCivilContrato(int codigo)
{
    switch (codigo) {
    case 1: return QStringLiteral("Solteiro");
    case 2: return QStringLiteral("Casado  ");
    case 3: return QStringLiteral("Divorciado");
    case 4: return QStringLiteral("Separado");
    case 5: return QStringLiteral("Viuvo");
    default: return {};
    }
}

QString cpfContrato(const QString &cpf)
{
    QString n;
    for (const QChar c : cpf)
        if (c.isDigit())
            n += c;
    if (n.isEmpty() || n.size() > 11 || n.size() + cpf.count(u'.') + cpf.count(u'-') + cpf.count(u' ') != cpf.size())
        return cpf;
    n = n.rightJustified(11, u'0');
    return n.left(3) + u'.' + n.mid(3, 3) + u'.' + n.mid(6, 3) + u'-' + n.mid(9, 2);
}

#define CAMPO(expr) [](const FuncionarioContrato &f, const TextoContrato &c) -> QString { (void)f; (void)c; return expr; }

const ChaveModelo ChavesModelo[44] = {
    {u"@codigo", u"Cod./matricula", CAMPO(QString::number(f.codigo))},
    {u"@nome", u"Nome", CAMPO(f.nome)},
    {u"@empresa", u"Nome da empresa", CAMPO(f.empresa)},
    {u"@endereco", u"Endereço", CAMPO(f.endereco)},
    {u"@numero", u"Número", CAMPO(f.numero)},
    {u"@bairro", u"Bairro", CAMPO(f.bairro)},
    {u"@cep", u"CEP", CAMPO(f.cep)},
    {u"@cidade", u"Nome da cidade", CAMPO(f.cidade)},
    {u"@uf", u"UF", CAMPO(f.uf)},
    {u"@estado_civil", u"Estado civil", CAMPO(f.estadoCivil)},
    {u"@sexo", u"Sexo", CAMPO(f.sexo)},
    {u"@telefone", u"Telefone", CAMPO(f.telefone)},
    {u"@celular", u"Número do celular", CAMPO(f.celular)},
    {u"@nascimento", u"Data nascimento", CAMPO(f.nascimento)},
    {u"@conjuge", u"Nome do conjuge", CAMPO(f.conjuge)},
    {u"@pai", u"Nome do pai", CAMPO(f.pai)},
    {u"@mae", u"Nome da mãe", CAMPO(f.mae)},
    {u"@rg", u"Número do RG", CAMPO(f.rg)},
    {u"@cpf", u"Número do CPF", CAMPO(cpfContrato(f.cpf))},
    {u"@ctps", u"Número da CTPS", CAMPO(f.ctps)},
    {u"@serie", u"Número da série", CAMPO(f.serie)},
    {u"@hab_profissional", u"Nº da hab. prof.", CAMPO(f.habProfissional)},
    {u"@pis", u"Número do PIS", CAMPO(f.pis)},
    {u"@funcao", u"Nome da função", CAMPO(f.cargo)},
    {u"@cartao", u"Nº cartão de ponto", CAMPO(f.cartao)},
    {u"@admissao", u"Data de admissão", CAMPO(f.admissao)},
    {u"@setor", u"Nome do setor", CAMPO(f.setor)},
    {u"@banco_salario", u"Nome do banco salário", CAMPO(f.bancoSalario)},
    {u"@agencia_salario", u"Nº da ag. salário", CAMPO(f.agenciaSalario)},
    {u"@conta_salario", u"Nº da conta para salário", CAMPO(f.contaSalario)},
    {u"@dig_conta_salario", u"Nº do dig. salário", CAMPO(f.digContaSalario)},
    {u"@contrato", u"Tipo do contrato", CAMPO(f.contrato)},
    {u"@salario", u"Valor do salário", CAMPO(f.salario)},
    {u"@nivel_salario", u"Nivel do salário", CAMPO(f.nivelSalario)},
    {u"@data_atual", u"Data atual", CAMPO(f.dataAtual)},
    // The contract's own keys.
    {u"@nome1", u"Nome (segunda vez)", CAMPO(f.nome)},
    {u"@naci", u"Nacionalidade", CAMPO(f.nacionalidade)},
    {u"@eciv", u"Estado civil", CAMPO(f.estadoCivil)},
    {u"@cargo", u"Nome do cargo", CAMPO(f.cargo)},
    {u"@cargo1", u"Nome do cargo (segunda vez)", CAMPO(f.cargo)},
    {u"@jornada", u"Jornada semanal", CAMPO(f.jornada)},
    {u"@linha1", u"Linha 1 do contrato", CAMPO(c.linha1)},
    {u"@linha2", u"Linha 2 do contrato", CAMPO(c.linha2)},
    {u"@linha3", u"Linha 3 do contrato", CAMPO(c.linha3)},
};

#undef CAMPO

QList<SubstituicaoTexto> substituicoesContrato(const FuncionarioContrato &f, const TextoContrato &c)
{
    QList<SubstituicaoTexto> lista;
    for (const ChaveModelo &k : ChavesModelo)
        lista.append(SubstituicaoTexto{QString::fromUtf16(k.chave), k.valor(f, c)});
    lista.append(SubstituicaoTexto{QStringLiteral("@cidade"), c.cidade});
    return lista;
}

QString nomeArquivoContrato(int codigo)
{
    return StrZero(codigo, 6) + QStringLiteral(".docx");
}

QList<FuncionarioContrato> funcionariosMarcados(db::Connection &conn, int empresa, int tabela)
{
    // The street type is looked up on its own: a code missing from the table leaves the
    // street and number the employee has.
    const db::QueryResult rs = conn.execute(QStringLiteral(
        "SELECT F.CODIGO, F.NOME, "
        "(SELECT FIRST 1 P.TB06_DESC FROM TB06_PAISES P WHERE P.TB06_COD = F.NACIONALIDADE), "
        "F.ESTCIV, T.TB20_DESC, F.ENDERECO, F.NUMERO, "
        "(SELECT FIRST 1 C.NOMECARGO FROM CARGOSSALARIOS C WHERE C.CODIGO = F.FUNCAO AND C.EMPRESA = F.EMP "
        "AND C.TABELA = ?), "
        "F.CPF, F.RG, F.CTPS, F.SERIE, F.NUMCEP, F.NOMCID, F.SALARIO, F.CONTRATO, F.JORNADA, "
        "(SELECT FIRST 1 E.NOME FROM EMPRESA E WHERE E.CODIGO = F.EMP), F.BAIRRO, F.UF, F.SEXO, F.FONE, "
        "F.CELULAR, F.DNASCTO, F.CONJUGE, F.PAI, F.MAE, F.HAPPROF, F.PIS, F.CARTAO, F.ADMISSAO, "
        "(SELECT FIRST 1 S.NOMESETOR FROM SETORES S WHERE S.CODIGO = F.SETOR AND S.EMPRESA = F.EMP), "
        "(SELECT FIRST 1 B.DESCRICAO FROM BANCOS B WHERE B.CODIGO = F.BCOSAL), F.AGESAL, F.DVAGESAL, F.CTASAL, "
        "F.DIGCTA, F.NIVSAL "
        "FROM FUNCIONARIOS F LEFT JOIN TB20_TPLOG T ON T.TB20_COD = F.ES2200_62 "
        "WHERE F.EMP = ? AND F.IMPRIM = 'S' ORDER BY F.CODIGO"),
        {tabela, empresa});
    const auto data = [](const QVariant &v) {
        return v.isNull() ? QString() : v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    };
    const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    QList<FuncionarioContrato> lista;
    for (const db::Row &row : rs.rows) {
        FuncionarioContrato f;
        f.codigo = row[0].toInt();
        f.nome = texto(row[1]);
        f.nacionalidade = texto(row[2]);
        f.estadoCivil = estadoCivilContrato(row[3].isNull() ? 0 : row[3].toInt());
        QString endereco = row[4].isNull() ? QStringLiteral(" Tipo Log Não Definido ") : texto(row[4]);
        endereco += row[5].isNull() ? QStringLiteral(" Endereço não definido ") : QStringLiteral(" ") + texto(row[5]);
        endereco += row[6].isNull() ? QStringLiteral(" Nr Não Informado ") : QStringLiteral(", ") + texto(row[6]);
        f.endereco = endereco;
        f.cargo = texto(row[7]);
        f.cpf = texto(row[8]);
        f.rg = texto(row[9]);
        f.ctps = texto(row[10]);
        f.serie = texto(row[11]);
        f.cep = texto(row[12]);
        f.cidade = texto(row[13]);
        f.salario = Currency::fromVariant(row[14]).value_or(Currency()).toBrazilian(2);
        f.contrato = texto(row[15]);
        f.jornada = row[16].isNull() ? QString() : QString::number(row[16].toLongLong());
        f.empresa = texto(row[17]);
        f.numero = texto(row[6]);
        f.bairro = texto(row[18]);
        f.uf = texto(row[19]);
        // SEXO: 0 male, 1 female (the registry's radio).
        f.sexo = row[20].isNull() ? QString()
                 : row[20].toInt() == 0 ? QStringLiteral("Masculino")
                 : row[20].toInt() == 1 ? QStringLiteral("Feminino")
                                        : QString();
        f.telefone = texto(row[21]);
        f.celular = texto(row[22]);
        f.nascimento = data(row[23]);
        f.conjuge = texto(row[24]);
        f.pai = texto(row[25]);
        f.mae = texto(row[26]);
        f.habProfissional = texto(row[27]);
        f.pis = texto(row[28]);
        f.cartao = texto(row[29]);
        f.admissao = data(row[30]);
        f.setor = texto(row[31]);
        f.bancoSalario = texto(row[32]);
        f.agenciaSalario = texto(row[33]);
        if (!texto(row[34]).isEmpty())
            f.agenciaSalario += QStringLiteral("-") + texto(row[34]);
        f.contaSalario = texto(row[35]);
        f.digContaSalario = texto(row[36]);
        f.nivelSalario = texto(row[37]);
        f.dataAtual = hoje;
        lista << f;
    }
    return lista;
}

ResultadoContratos geraContratos(db::Connection &conn, int empresa, int tabela, const TextoContrato &contrato,
                                 const QString &modelo, const QString &pasta)
{
    ResultadoContratos resultado;
    const QList<FuncionarioContrato> funcionarios = funcionariosMarcados(conn, empresa, tabela);
    if (funcionarios.isEmpty())
        return resultado;

    QList<office::PartePacote> partes;
    try {
        partes = office::lePacote(modelo);
    } catch (const office::ErroPacote &e) {
        throw std::runtime_error(
            QStringLiteral("O modelo do contrato não pôde ser lido.\n%1").arg(e.mensagem()).toStdString());
    }
    const auto doc = std::find_if(partes.begin(), partes.end(),
                                  [](const office::PartePacote &p) { return p.nome == ParteDocumento; });
    if (doc == partes.end())
        throw std::runtime_error(
            QStringLiteral("O modelo %1 não é um documento do Word (.docx).").arg(modelo).toStdString());
    const qsizetype indiceDoc = doc - partes.begin();
    const QString xmlModelo = QString::fromUtf8(doc->dados);

    // The text is read once before anything is written: a template the run cannot read
    // stops it with nothing on the disk. The values are text, so what reads for one
    // employee reads for all; each copy is then filled and written in turn, so the run
    // holds one copy in memory, not one per employee.
    const auto copiaDe = [&](const FuncionarioContrato &f) {
        QString xml = xmlModelo;
        preencheDocumentoXml(xml, substituicoesContrato(f, contrato));
        QList<office::PartePacote> copia = partes;
        copia[indiceDoc].dados = xml.toUtf8();
        return copia;
    };
    QList<office::PartePacote> proxima = copiaDe(funcionarios.first());
    if (!QDir().mkpath(pasta))
        throw std::runtime_error(QStringLiteral("Não foi possível criar a pasta %1.").arg(pasta).toStdString());
    for (qsizetype i = 0; i < funcionarios.size(); ++i) {
        const QString arquivo = QDir(pasta).filePath(nomeArquivoContrato(funcionarios[i].codigo));
        try {
            if (i > 0)
                proxima = copiaDe(funcionarios[i]);
            office::gravaPacote(arquivo, proxima, true);
        } catch (const office::ErroPacote &e) {
            throw std::runtime_error(QStringLiteral("Contrato do funcionário %1 - %2 não gravado.\n%3")
                                         .arg(funcionarios[i].codigo)
                                         .arg(funcionarios[i].nome, e.mensagem())
                                         .toStdString());
        }
        resultado.arquivos << arquivo;
    }

    db::TransactionScope tr(conn);
    for (const FuncionarioContrato &f : funcionarios)
        conn.execute(QStringLiteral("UPDATE FUNCIONARIOS SET CONTRATO = ? WHERE EMP = ? AND CODIGO = ?"),
                     {contrato.numero.isEmpty() ? QVariant() : QVariant(contrato.numero), empresa, f.codigo});
    tr.commit();
    return resultado;
}

long marcaTodosContrato(db::Connection &conn, int empresa, bool marcar)
{
    return conn
        .execute(QStringLiteral("UPDATE FUNCIONARIOS SET IMPRIM = ? WHERE EMP = ?"),
                 {marcar ? QStringLiteral("S") : QStringLiteral("N"), empresa})
        .rowsAffected;
}

long marcaContratoPorCodigo(db::Connection &conn, int empresa, int de, int ate)
{
    return conn
        .execute(QStringLiteral("UPDATE FUNCIONARIOS SET IMPRIM = 'S' WHERE EMP = ? AND CODIGO >= ? AND CODIGO <= ?"),
                 {empresa, de, ate})
        .rowsAffected;
}

long marcaContratoPorAdmissao(db::Connection &conn, int empresa, const QDate &de, const QDate &ate)
{
    return conn
        .execute(QStringLiteral(
                     "UPDATE FUNCIONARIOS SET IMPRIM = 'S' WHERE EMP = ? AND ADMISSAO >= ? AND ADMISSAO <= ?"),
                 {empresa, de, ate})
        .rowsAffected;
}

QString proximaMarcaContrato(const QString &atual)
{
    return atual == QStringLiteral("N") ? QStringLiteral("S") : QStringLiteral("N");
}

} // namespace zuzaz
