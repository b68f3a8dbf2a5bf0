#include "RetornoCNAB240.h"
#include "platform/textfile/CaracteresProibidos.h"

#include "CreditoConta.h"
#include "RemessaCampos.h"
#include "platform/db/FbConnection.h"
#include "platform/textfile/Cp1252.h"
#include "platform/textfile/TextFile.h"

#include <QCryptographicHash>
#include <QSet>

namespace zuzaz {

namespace {

constexpr int LarguraRegistro = 240;

QString campo(const QString &linha, int de, int ate)
{
    return columns(linha, de, ate);
}

bool digitos(const QString &v)
{
    return !v.isEmpty() && remessa::soDigitos(v);
}

// The lines of a file's bytes: CR LF or LF ends a line; the end of the last line is
// optional, and blank lines or an end-of-file byte (Ctrl-Z) after the last record are not
// records.
QStringList linhasDe(const QByteArray &conteudo)
{
    QStringList linhas = cp1252::decode(conteudo).split(QLatin1Char('\n'));
    for (QString &l : linhas)
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
    auto vazia = [](QString l) { return l.remove(QChar(0x1A)).trimmed().isEmpty(); };
    while (!linhas.isEmpty() && vazia(linhas.last()))
        linhas.removeLast();
    if (!linhas.isEmpty() && linhas.last().endsWith(QChar(0x1A)))
        linhas.last().chop(1);
    return linhas;
}

QString textoValor(const Currency &v)
{
    return v.toBrazilian(2);
}

// The company a file or batch header names (FEBRABAN CNAB 240: inscription 19-32,
// agreement 33-52, company name 73-102, alike in both headers).
EmpresaRetorno empresaDoHeader(const QString &l)
{
    return {campo(l, 19, 32).trimmed(), campo(l, 33, 52).trimmed(), campo(l, 73, 102).trimmed()};
}

} // namespace

namespace {

// Codes that are no refusal (FEBRABAN CNAB 240 "Pagamentos", table of field G059): "00"
// credit made, "BD" inclusion and "BE" change accepted for the credit's date, "BF"
// exclusion done (the scheduled credit was taken out: it will not be made), and the codes
// beginning with "Z", which only inform the company. Every other code of the table (the
// "A" to "T" groups: account, amount, date, batch and file faults) is a refusal.
bool codigoAgendado(const QString &c)
{
    return c == QLatin1String("BD") || c == QLatin1String("BE");
}

bool codigoExclusao(const QString &c)
{
    return c == QLatin1String("BF");
}

bool codigoInformativo(const QString &c)
{
    return c.startsWith(QLatin1Char('Z'));
}

bool codigoRecusa(const QString &c)
{
    return c != QLatin1String("00") && !codigoAgendado(c) && !codigoExclusao(c) && !codigoInformativo(c);
}

} // namespace

LeituraRetorno LeRetornoCNAB240(const QByteArray &conteudo, const QHash<QString, QString> &codigos)
{
    LeituraRetorno r;
    auto recusa = [&r](int linha, const QString &porque) {
        r = LeituraRetorno{};
        r.erro = QStringLiteral("Linha %1: %2").arg(linha).arg(porque);
        return r;
    };
    // The occurrence codes at 231-240 of a record, each known to the table.
    QString erroCodigo;
    auto ocorrencias = [&](const QString &l, QStringList &saida) {
        for (int p = 231; p < LarguraRegistro; p += 2) {
            const QString codigo = campo(l, p, p + 1);
            if (codigo.trimmed().isEmpty())
                continue;
            if (!codigos.contains(codigo)) {
                erroCodigo = QStringLiteral("código de ocorrência \"%1\" desconhecido (posições %2 e %3).")
                                 .arg(codigo)
                                 .arg(p)
                                 .arg(p + 1);
                return false;
            }
            if (!saida.contains(codigo))
                saida << codigo;
        }
        return true;
    };
    const QStringList linhas = linhasDe(conteudo);
    const int n = int(linhas.size());
    if (n == 0)
        return recusa(1, QStringLiteral("o arquivo está vazio."));
    for (int i = 0; i < n; ++i) {
        if (linhas[i].size() != LarguraRegistro)
            return recusa(i + 1, QStringLiteral("registro com %1 posições; o retorno CNAB 240 tem %2 em cada registro.")
                                     .arg(linhas[i].size())
                                     .arg(LarguraRegistro));
        // A record of the layout holds letters, digits and blanks: a control character
        // (NUL, ESC ...) is a damaged or forged file, never a name to store.
        if (const qsizetype p = posicaoCaractereProibido(linhas[i]); p >= 0)
            return recusa(i + 1, QStringLiteral("caractere de controle (%1) na posição %2; o arquivo está danificado.")
                                     .arg(nomeCaractereProibido(linhas[i].at(p)))
                                     .arg(p + 1));
    }
    const QString &header = linhas[0];
    r.banco = campo(header, 1, 3);
    if (!digitos(r.banco) || header[7] != QLatin1Char('0'))
        return recusa(1, QStringLiteral("o primeiro registro não é o header de um arquivo CNAB 240."));
    if (header[142] != QLatin1Char('2'))
        return recusa(1, QStringLiteral("o arquivo não é um retorno do banco (posição 143 \"%1\"; o retorno tem \"2\").")
                             .arg(header[142]));
    if (linhas[n - 1][7] != QLatin1Char('9'))
        return recusa(n, QStringLiteral("o último registro não é o trailer do arquivo; o arquivo está incompleto."));
    if (digitos(campo(header, 158, 163)))
        r.sequencia = campo(header, 158, 163).toInt();
    r.empresa = empresaDoHeader(header);

    // HSBC's remittance numbers A and B of a person alike and has no batch trailer; its
    // file trailer counts the people plus 3.
    const bool hsbc = r.banco == QLatin1String("399");
    bool dentroLote = false;
    int registrosLote = 0;
    size_t inicioLote = 0;  // the batch's first segment in r.segmentos
    Currency somaLote;
    // Closes the open batch: a refusing code of its header or trailer refuses every
    // segment in it; in a batch the bank accepted, each segment A carries its own code.
    auto fechaLote = [&]() -> int {
        LoteRetorno &lote = r.lotes.back();
        QStringList recusas;
        for (const QString &c : lote.codigos)
            if (codigoRecusa(c))
                recusas << c;
        lote.recusado = !recusas.isEmpty();
        for (size_t k = inicioLote; k < r.segmentos.size(); ++k) {
            SegmentoRetorno &s = r.segmentos[k];
            if (lote.recusado)
                s.codigosLote = recusas;
            else if (s.codigos.isEmpty())
                return s.linha;
        }
        dentroLote = false;
        return 0;
    };
    for (int i = 0; i < n; ++i) {
        const QString &l = linhas[i];
        const int num = i + 1;
        if (campo(l, 1, 3) != r.banco)
            return recusa(num, QStringLiteral("registro do banco %1 num arquivo do banco %2.").arg(campo(l, 1, 3), r.banco));
        const QChar tipo = l[7];
        const QString numeroLote = campo(l, 4, 7);
        if ((tipo == QLatin1Char('3') || tipo == QLatin1Char('5')) && dentroLote &&
            numeroLote.toInt() != r.lotes.back().numero)
            return recusa(num, QStringLiteral("registro do lote \"%1\" dentro do lote %2.")
                                   .arg(numeroLote)
                                   .arg(r.lotes.back().numero));
        if (tipo == QLatin1Char('0')) {
            if (i != 0)
                return recusa(num, QStringLiteral("header de arquivo fora do início do arquivo."));
        } else if (tipo == QLatin1Char('1')) {
            if (dentroLote && !hsbc)
                return recusa(num, QStringLiteral("header de lote antes do trailer do lote anterior."));
            if (dentroLote)
                if (const int semCodigo = fechaLote())
                    return recusa(semCodigo, QStringLiteral("segmento A sem código de ocorrência (posições 231 e 232)."));
            if (!digitos(numeroLote))
                return recusa(num, QStringLiteral("número do lote ilegível (posições 4 a 7: \"%1\").").arg(numeroLote));
            LoteRetorno lote;
            lote.linha = num;
            lote.numero = numeroLote.toInt();
            lote.empresa = empresaDoHeader(l);
            if (!ocorrencias(l, lote.codigos))
                return recusa(num, erroCodigo);
            if (r.lotes.empty())
                r.arquivo = lote.numero;
            r.lotes.push_back(std::move(lote));
            dentroLote = true;
            registrosLote = 1;
            inicioLote = r.segmentos.size();
            somaLote = Currency();
        } else if (tipo == QLatin1Char('3')) {
            if (!dentroLote)
                return recusa(num, QStringLiteral("registro de detalhe fora de um lote."));
            ++registrosLote;
            const QChar segmento = l[13];
            // The segments that go with a credit: the payee's data (B), its complements
            // (C to F) and the bank's authentication (Z).
            if (QStringLiteral("BCDEFZ").contains(segmento))
                continue;
            if (segmento != QLatin1Char('A'))
                return recusa(num, QStringLiteral("segmento \"%1\" não é de crédito em conta (A e seus complementos B a F e Z).")
                                       .arg(segmento));
            SegmentoRetorno s;
            s.linha = num;
            s.lote = r.lotes.back().numero;
            s.nome = campo(l, 44, 73).trimmed();
            s.agencia = campo(l, 24, 28).trimmed();
            s.dvAgencia = campo(l, 29, 29).trimmed();
            s.conta = campo(l, 30, 41).trimmed();
            s.dvConta = campo(l, 42, 42).trimmed();
            if (campo(l, 74, 75) == QLatin1String("FP") && digitos(campo(l, 76, 83))) {
                s.matFun = campo(l, 76, 83).toInt();
                s.referencia = campo(l, 84, 89).trimmed();
            } else if (digitos(campo(l, 74, 79))) {
                s.matFun = campo(l, 74, 79).toInt();
                if (l[79] == QLatin1Char('/'))
                    s.referencia = campo(l, 81, 86).trimmed();
            } else {
                return recusa(num, QStringLiteral("segmento A sem o código do funcionário (posições 74 a 79: \"%1\").")
                                       .arg(campo(l, 74, 79)));
            }
            const std::optional<Currency> valor = remessa::valorLido(campo(l, 120, 134));
            if (!valor)
                return recusa(num, QStringLiteral("valor do crédito ilegível (posições 120 a 134: \"%1\").")
                                       .arg(campo(l, 120, 134)));
            s.valor = *valor;
            somaLote += *valor;
            // The amount actually credited ("Valor Real da Efetivação do Pagamento"): blank
            // when the bank did not write it; zeros are 0,00 credited.
            const QString creditado = campo(l, 163, 177);
            if (!creditado.trimmed().isEmpty()) {
                const std::optional<Currency> real = remessa::valorLido(creditado);
                if (!real)
                    return recusa(num, QStringLiteral("valor creditado ilegível (posições 163 a 177: \"%1\").").arg(creditado));
                s.creditado = *real;
            }
            if (!ocorrencias(l, s.codigos))
                return recusa(num, erroCodigo);
            r.segmentos.push_back(std::move(s));
        } else if (tipo == QLatin1Char('5')) {
            if (!dentroLote)
                return recusa(num, QStringLiteral("trailer de lote sem o header do lote."));
            ++registrosLote;
            const QString quantidade = campo(l, 18, 23);
            if (!digitos(quantidade) || quantidade.toInt() != registrosLote)
                return recusa(num, QStringLiteral("o trailer do lote conta \"%1\" registros; o lote tem %2.")
                                       .arg(quantidade)
                                       .arg(registrosLote));
            const std::optional<Currency> soma = remessa::valorLido(campo(l, 24, 41));
            if (!soma || *soma != somaLote)
                return recusa(num, QStringLiteral("o trailer do lote soma \"%1\"; os créditos do lote somam %2.")
                                       .arg(campo(l, 24, 41), textoValor(somaLote)));
            if (!ocorrencias(l, r.lotes.back().codigos))
                return recusa(num, erroCodigo);
            if (const int semCodigo = fechaLote())
                return recusa(semCodigo, QStringLiteral("segmento A sem código de ocorrência (posições 231 e 232)."));
        } else if (tipo == QLatin1Char('9')) {
            if (num != n)
                return recusa(num, QStringLiteral("registro depois do trailer do arquivo."));
            if (dentroLote && !hsbc)
                return recusa(num, QStringLiteral("falta o trailer do lote antes do trailer do arquivo."));
            if (dentroLote)
                if (const int semCodigo = fechaLote())
                    return recusa(semCodigo, QStringLiteral("segmento A sem código de ocorrência (posições 231 e 232)."));
            const QString quantidade = campo(l, 24, 29);
            const int pessoas = int(r.segmentos.size());
            const bool confere = digitos(quantidade) &&
                                 (quantidade.toInt() == n || (hsbc && quantidade.toInt() == pessoas + 3));
            if (!confere)
                return recusa(num, QStringLiteral("o trailer do arquivo conta \"%1\" registros; o arquivo tem %2.")
                                       .arg(quantidade)
                                       .arg(n));
        } else {
            return recusa(num, QStringLiteral("tipo de registro \"%1\" desconhecido (posição 8).").arg(tipo));
        }
    }
    if (r.lotes.empty())
        return recusa(n, QStringLiteral("o arquivo não tem lote de créditos."));
    return r;
}

QHash<QString, QString> CodigosRetorno(db::Connection &con)
{
    QHash<QString, QString> codigos;
    for (const auto &l : con.execute(QStringLiteral("SELECT CODIGO, DESCRICAO FROM BANCOS_RETORNO")).rows)
        codigos.insert(l[0].toString(), l[1].toString().trimmed());
    return codigos;
}

QStringList CodigosDeRecusa(const QStringList &codigos)
{
    QStringList recusas;
    for (const QString &c : codigos)
        if (codigoRecusa(c))
            recusas << c;
    return recusas;
}

SituacaoRetorno SituacaoDoRetorno(const QStringList &codigos)
{
    // A refusal wins over a "00" beside it: the bank names why the credit was not made.
    if (!CodigosDeRecusa(codigos).isEmpty())
        return SituacaoRetorno::Recusado;
    // The credit taken out of the schedule is not made, whatever else the line says.
    if (codigos.contains(QStringLiteral("BF")))
        return SituacaoRetorno::Excluido;
    if (codigos.contains(QStringLiteral("00")))
        return SituacaoRetorno::Pago;
    bool informativos = false, agendado = false;
    for (const QString &c : codigos)
        (codigoInformativo(c) ? informativos : agendado) = true;
    if (agendado)
        return SituacaoRetorno::Agendado;
    return informativos ? SituacaoRetorno::SemConfirmacao : SituacaoRetorno::Recusado;
}

SituacaoRetorno SituacaoDoSegmento(const SegmentoRetorno &s)
{
    if (!s.codigosLote.isEmpty())
        return SituacaoRetorno::Recusado;
    const SituacaoRetorno situacao = SituacaoDoRetorno(s.codigos);
    if (situacao == SituacaoRetorno::Pago && s.creditado && *s.creditado != s.valor)
        return SituacaoRetorno::ValorDiferente;
    return situacao;
}

QString TextoSituacaoSegmento(const SegmentoRetorno &s)
{
    switch (SituacaoDoSegmento(s)) {
    case SituacaoRetorno::Pago:
        return QStringLiteral("Pago");
    case SituacaoRetorno::Agendado:
        return QStringLiteral("Agendado");
    case SituacaoRetorno::Excluido:
        return QStringLiteral("Excluído");
    case SituacaoRetorno::SemConfirmacao:
        return QStringLiteral("Sem confirmação");
    case SituacaoRetorno::ValorDiferente:
        if (s.creditado->isZero())
            return QStringLiteral("Nada creditado");
        return *s.creditado < s.valor ? QStringLiteral("Crédito a menor") : QStringLiteral("Crédito a maior");
    case SituacaoRetorno::Recusado:
        break;
    }
    return QStringLiteral("Recusado");
}

QStringList CodigosDoSegmento(const SegmentoRetorno &s)
{
    if (s.codigosLote.isEmpty())
        return s.codigos;
    QStringList todos = s.codigosLote;
    for (const QString &c : s.codigos)
        if (c != QLatin1String("00") && !todos.contains(c))
            todos << c;
    return todos;
}

namespace {

struct LinhaFolha {
    QString remessa;
    Currency liquido, liquidoComp;
    int status = 0;
    QString nome;
};

// The agreement of a file header as compared (FEBRABAN CNAB 240, G007 at 33-52): its first
// word, leading zeros aside. Banks divide the field (Caixa adds its transmission
// parameter and environment, HSBC writes six digits) and may write the number with or
// without its zeros; the batch headers divide it otherwise still, so the agreement is
// compared in the file header and the CNPJ in every header.
QString convenioComparavel(const QString &c)
{
    QString t = c.trimmed().section(QLatin1Char(' '), 0, 0);
    while (t.size() > 1 && t.startsWith(QLatin1Char('0')))
        t.remove(0, 1);
    return t;
}

QString soDigitosDe(QString t)
{
    t.removeIf([](QChar c) { return !c.isDigit(); });
    return t;
}

QString quemNoArquivo(const EmpresaRetorno &e)
{
    return e.nome.isEmpty() ? QStringLiteral("CNPJ %1").arg(e.inscricao)
                            : QStringLiteral("%1 (CNPJ %2)").arg(e.nome, e.inscricao);
}

// Why the return is another company's (empty when every header names the company of the
// remittance): the CNPJ of the file header and of each batch header among `cnpjs`, the
// file header's agreement, when the remittance's is known, the same. `nomeEmpresa` and `cnpjs.front()`
// name this company.
QString outraEmpresa(const LeituraRetorno &lido, const QStringList &cnpjs, const QString &convenio,
                     const QString &nomeEmpresa, const PedidoRetorno &p)
{
    struct Header {
        int linha;
        const EmpresaRetorno *empresa;
    };
    std::vector<Header> headers{{1, &lido.empresa}};
    for (const LoteRetorno &l : lido.lotes)
        headers.push_back({l.linha, &l.empresa});
    const QString esta = QStringLiteral("%1 (CNPJ %2)").arg(nomeEmpresa, cnpjs.value(0));
    for (const Header &h : headers) {
        if (!cnpjs.contains(soDigitosDe(h.empresa->inscricao)))
            return QStringLiteral("Linha %1: o arquivo é da empresa %2; o lote %3 de %4 é da empresa %5.")
                .arg(h.linha)
                .arg(quemNoArquivo(*h.empresa))
                .arg(p.lote)
                .arg(p.mesAno.left(2) + QLatin1Char('/') + p.mesAno.mid(2), esta);
        if (h.linha == 1 && !convenio.isEmpty() &&
            convenioComparavel(h.empresa->convenio) != convenioComparavel(convenio))
            return QStringLiteral("Linha %1: o arquivo é do convênio \"%2\" da empresa %3; a remessa do lote %4 de %5 foi "
                                  "enviada pela empresa %6 com o convênio \"%7\".")
                .arg(h.linha)
                .arg(h.empresa->convenio, quemNoArquivo(*h.empresa))
                .arg(p.lote)
                .arg(p.mesAno.left(2) + QLatin1Char('/') + p.mesAno.mid(2), esta, convenio);
    }
    return {};
}

// The occurrence noted on a refused row (INF_PAGTO holds 255 characters): the codes that
// refused it, never the "00" a refusal stands beside.
QString ocorrencia(const SegmentoRetorno &s, const QHash<QString, QString> &textos)
{
    QStringList codigos = CodigosDeRecusa(CodigosDoSegmento(s));
    if (codigos.isEmpty())
        codigos = CodigosDoSegmento(s);  // nothing but informative codes or none at all
    QStringList partes;
    for (const QString &c : codigos)
        partes << c + QStringLiteral(" - ") + textos.value(c);
    const QString quem = s.codigosLote.isEmpty() ? QStringLiteral("Recusado pelo banco: ")
                                                 : QStringLiteral("Lote %1 recusado pelo banco: ").arg(s.lote);
    return (quem + partes.join(QStringLiteral("; "))).left(255);
}

// The note on a credit the bank made for another amount than the one sent.
QString creditoDiferente(const SegmentoRetorno &s)
{
    if (s.creditado->isZero())
        return QStringLiteral("Nada creditado: o banco confirmou o crédito (00) com 0,00 creditado de %1 enviados; confira "
                              "com o banco antes de pagar de novo.")
            .arg(textoValor(s.valor));
    if (*s.creditado < s.valor)
        return QStringLiteral("Crédito a menor: o banco creditou %1 de %2 enviados; confira antes de pagar a diferença.")
            .arg(textoValor(*s.creditado), textoValor(s.valor));
    return QStringLiteral("Crédito a maior: o banco creditou %1 para %2 enviados; confira com o banco a diferença.")
        .arg(textoValor(*s.creditado), textoValor(s.valor));
}

} // namespace

ResultadoRetorno AplicaRetornoCNAB240(db::Connection &con, const PedidoRetorno &p)
{
    ResultadoRetorno res;
    if (p.caminho.trimmed().isEmpty()) {
        res.erro = QStringLiteral("Escolha o arquivo de retorno do banco.");
        return res;
    }
    // Through the text-file layer: a pipe or a device is never opened (reading one waits
    // for ever), a file past the bound never read.
    const std::optional<QByteArray> lidoDoDisco = textfile::leArquivoRecebido(
        p.caminho, textfile::LimitePadraoLeitura, &res.erro, QStringLiteral("Não foi possível ler o arquivo de retorno"));
    if (!lidoDoDisco)
        return res;
    const QByteArray &conteudo = *lidoDoDisco;
    res.textos = CodigosRetorno(con);
    LeituraRetorno lido = LeRetornoCNAB240(conteudo, res.textos);
    if (!lido.erro.isEmpty()) {
        res.erro = lido.erro;
        return res;
    }

    // The remittance recorded for the batch.
    const auto doc = con.execute(QStringLiteral("SELECT d.BANCO, d.REMERSSA, d.ARQUIVO_BANCO, d.CNPJ_REMESSA, d.CONVENIO_REMESSA, "
                                                "e.NOME, e.CNPJ FROM LOTE_DOCPAG d JOIN EMPRESA e ON e.CODIGO = d.EMPRESA "
                                                "WHERE d.EMPRESA = ? AND d.MESANO = ? AND d.LOTE = ?"),
                                 {p.empresa, p.mesAno, p.lote});
    if (doc.rows.empty() || doc.rows[0][1].toString().trimmed().isEmpty()) {
        res.erro = QStringLiteral("O lote %1 de %2 não tem remessa registrada.").arg(p.lote).arg(p.mesAno);
        return res;
    }
    const QString banco = doc.rows[0][0].toString().trimmed();
    const QString remessa = doc.rows[0][1].toString().trimmed();
    if (lido.banco != banco) {
        res.erro = QStringLiteral("Linha 1: o arquivo é do banco %1; a remessa do lote %2 foi para o banco %3.")
                       .arg(lido.banco)
                       .arg(p.lote)
                       .arg(banco);
        return res;
    }
    // The company: the CNPJ and agreement the remittance carried in its headers; for a
    // batch sent before they were kept, the company's CNPJ or a debit account's its
    // sectors use (the CNPJ of the covenant's account heads Caixa's files).
    QStringList cnpjs;
    if (!doc.rows[0][3].isNull()) {
        cnpjs << soDigitosDe(doc.rows[0][3].toString());
    } else {
        cnpjs << soDigitosDe(doc.rows[0][6].toString());
        for (const auto &l : con.execute(QStringLiteral("SELECT DISTINCT c.CNPJ FROM CONTA_DEB c JOIN SETORES s ON "
                                                        "s.CONTA_DEB = c.CODIGO WHERE s.EMPRESA = ? AND c.BANCO = ?"),
                                         {p.empresa, banco})
                                 .rows)
            cnpjs << soDigitosDe(l[0].toString());
    }
    const QString convenio = doc.rows[0][4].toString().trimmed();
    res.erro = outraEmpresa(lido, cnpjs, convenio, doc.rows[0][5].toString().trimmed(), p);
    if (!res.erro.isEmpty())
        return res;
    // The remittance's number: the file header's sequence (NSA); the files that carried
    // it in the batch field wrote 000001 there.
    const QVariant arquivoBanco = doc.rows[0][2];
    const int esperado = arquivoBanco.isNull() ? (digitos(remessa) ? remessa.toInt() : -1) : arquivoBanco.toInt();
    const bool confere = lido.sequencia == esperado || (lido.sequencia == 1 && lido.arquivo == esperado);
    if (esperado >= 0 && !confere) {
        const bool antigo = lido.sequencia == 1;
        res.erro = QStringLiteral("Linha %1: o arquivo responde à remessa número %2; a remessa do lote %3 é a número %4.")
                       .arg(antigo ? lido.lotes.front().linha : 1)
                       .arg(antigo ? lido.arquivo : lido.sequencia)
                       .arg(p.lote)
                       .arg(esperado);
        return res;
    }

    // Each segment matched to the row sent, before anything changes.
    QHash<int, LinhaFolha> folha;
    for (const auto &l : con.execute(QStringLiteral("SELECT MATFUN, REMERSSA, LIQUIDO, LIQUIDOCOMP, STATUS, NOMEFUN "
                                                    "FROM FOLGERAL WHERE EMPRESA = ? AND MESANO = ? AND LOTE = ?"),
                                     {p.empresa, p.mesAno, p.lote})
                             .rows)
        folha.insert(l[0].toInt(), {l[1].toString().trimmed(), Currency::fromVariant(l[2]).value_or(Currency()),
                                    Currency::fromVariant(l[3]).value_or(Currency()), l[4].toInt(),
                                    l[5].toString().trimmed()});
    std::vector<const SegmentoRetorno *> daFolha;
    for (const SegmentoRetorno &s : lido.segmentos) {
        const auto it = folha.constFind(s.matFun);
        const bool enviada = it != folha.constEnd() && it->remessa == remessa;
        if (enviada && (s.valor == it->liquido || s.valor == it->liquidoComp)) {
            daFolha.push_back(&s);
            continue;
        }
        // The employee's other values (a vacation net of another month, or another amount
        // beside the payroll's) travel in the same file and have no payroll row.
        const bool outroValor = enviada || (!s.referencia.isEmpty() && s.referencia != p.mesAno);
        ++res.outros;
        if (!outroValor) {
            res.erro = QStringLiteral("Linha %1: %2 (código %3) não consta da remessa %4 do lote %5.")
                           .arg(s.linha)
                           .arg(s.nome)
                           .arg(s.matFun)
                           .arg(remessa)
                           .arg(p.lote);
            return res;
        }
    }

    const QString resumo = QString::fromLatin1(QCryptographicHash::hash(conteudo, QCryptographicHash::Sha1).toHex());
    res.leitura = std::move(lido);
    const auto anterior = con.execute(QStringLiteral("SELECT APLICADO FROM RETORNO_CREDITO WHERE EMPRESA = ? AND RESUMO = ?"),
                                      {p.empresa, resumo});
    if (!anterior.rows.empty()) {
        res.jaAplicado = true;
        res.aplicadoEm = anterior.rows[0][0].toDateTime();
        return res;
    }

    db::TransactionScope tx(con);
    int reabertos = 0;  // paid by an earlier return, refused or excluded now
    Currency valorReaberto;
    for (const SegmentoRetorno *s : daFolha) {
        const LinhaFolha &linha = folha[s->matFun];
        const SituacaoRetorno situacao = SituacaoDoSegmento(*s);
        if (situacao == SituacaoRetorno::Agendado) {
            ++res.agendados;
            continue;
        }
        if (situacao == SituacaoRetorno::SemConfirmacao) {
            ++res.semConfirmacao;
            continue;
        }
        if (situacao == SituacaoRetorno::ValorDiferente) {
            // Not the payment sent, nor one to send again whole: the row stays sent with both amounts.
            const auto r = con.execute(QStringLiteral("UPDATE FOLGERAL SET INF_PAGTO = ? WHERE EMPRESA = ? AND MESANO = ? "
                                                      "AND LOTE = ? AND MATFUN = ? AND STATUS = ? AND REMERSSA = ?"),
                                       {creditoDiferente(*s), p.empresa, p.mesAno, p.lote, s->matFun, StatusEnviado, remessa});
            if (r.rowsAffected > 0)
                ++res.diferentes;
            continue;
        }
        if (situacao == SituacaoRetorno::Pago) {
            const auto r = con.execute(QStringLiteral("UPDATE FOLGERAL SET STATUS = ? WHERE EMPRESA = ? AND MESANO = ? "
                                                      "AND LOTE = ? AND MATFUN = ? AND STATUS = ? AND REMERSSA = ?"),
                                       {StatusPago, p.empresa, p.mesAno, p.lote, s->matFun, StatusEnviado, remessa});
            if (r.rowsAffected > 0) {
                ++res.pagos;
                res.valorPago += s->creditado.value_or(s->valor);
            }
            continue;
        }
        // Refused or taken out of the schedule: the credit was not made, whether the row is
        // still sent or an earlier return marked it paid (the bank gave the money back).
        // A row the clerk already put back to pay, or sent again, is not touched.
        const bool excluido = situacao == SituacaoRetorno::Excluido;
        const bool estavaPago = linha.status == StatusPago;
        QString nota = excluido ? QStringLiteral("Excluído pelo banco: BF - ") + res.textos.value(QStringLiteral("BF"))
                                : ocorrencia(*s, res.textos);
        if (estavaPago)
            nota = (QStringLiteral("Estava pago; ") + nota).left(255);
        const auto r = con.execute(QStringLiteral("UPDATE FOLGERAL SET STATUS = ?, INF_PAGTO = ? WHERE EMPRESA = ? "
                                                  "AND MESANO = ? AND LOTE = ? AND MATFUN = ? AND STATUS = ? AND REMERSSA = ?"),
                                   {StatusAPagar, nota, p.empresa, p.mesAno, p.lote, s->matFun,
                                    estavaPago ? StatusPago : StatusEnviado, remessa});
        if (r.rowsAffected == 0)
            continue;
        if (excluido) {
            ++res.excluidos;
            res.valorExcluido += s->valor;
        } else {
            ++res.recusados;
            res.valorRecusado += s->valor;
        }
        if (estavaPago) {
            ++reabertos;
            valorReaberto += s->valor;
            res.pagosRecusados.push_back({s->matFun, linha.nome.isEmpty() ? s->nome : linha.nome});
        }
    }
    res.aplicadoEm = QDateTime::currentDateTime();
    // What an earlier return counted as accepted and this one refuses leaves the accepted
    // (never below nothing: a row may have been marked paid by hand).
    con.execute(QStringLiteral("UPDATE LOTE_DOCPAG SET QUANT_ACEITA = MAXVALUE(COALESCE(QUANT_ACEITA, 0) + ?, 0), "
                               "VALOR_ACEITA = MAXVALUE(COALESCE(VALOR_ACEITA, 0) + ?, 0), QUANT_REJ = COALESCE(QUANT_REJ, 0) + ?, "
                               "VALOR_REJ = COALESCE(VALOR_REJ, 0) + ? WHERE EMPRESA = ? AND MESANO = ? AND LOTE = ?"),
                {res.pagos - reabertos, QVariant::fromValue(res.valorPago - valorReaberto), res.recusados + res.excluidos,
                 QVariant::fromValue(res.valorRecusado + res.valorExcluido), p.empresa, p.mesAno, p.lote});
    con.execute(QStringLiteral("INSERT INTO RETORNO_CREDITO (EMPRESA, RESUMO, MESANO, LOTE, BANCO, ARQUIVO, APLICADO, "
                               "PAGOS, RECUSADOS) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {p.empresa, resumo, p.mesAno, p.lote, banco, res.leitura.arquivo, res.aplicadoEm, res.pagos,
                 res.recusados + res.excluidos});
    tx.commit();
    res.aplicado = true;
    return res;
}

QString TextoResultadoRetorno(const ResultadoRetorno &r)
{
    if (!r.erro.isEmpty())
        return QStringLiteral("Arquivo de retorno recusado. ") + r.erro +
               (r.erro.endsWith(QLatin1Char('.')) ? QString() : QStringLiteral(".")) + QStringLiteral(" Nada foi alterado.");
    if (r.jaAplicado)
        return QStringLiteral("Este retorno já foi aplicado em %1; nada foi alterado.")
            .arg(r.aplicadoEm.toString(QStringLiteral("dd/MM/yyyy hh:mm")));
    QString t = QStringLiteral("Retorno aplicado: %1 crédito(s) pago(s) (%2), %3 recusado(s) (%4).")
                    .arg(r.pagos)
                    .arg(r.valorPago.toBrazilian(2))
                    .arg(r.recusados)
                    .arg(r.valorRecusado.toBrazilian(2));
    if (r.excluidos > 0)
        t += QStringLiteral(" %1 excluído(s) do agendamento pelo banco (%2) volta(m) a pagar.")
                 .arg(r.excluidos)
                 .arg(r.valorExcluido.toBrazilian(2));
    if (!r.pagosRecusados.empty()) {
        QStringList quem;
        for (const PessoaDoRetorno &pessoa : r.pagosRecusados)
            quem << QStringLiteral("%1 (código %2)").arg(pessoa.nome).arg(pessoa.matFun);
        t += QStringLiteral(" Já estava(m) marcado(s) como pago(s) e volta(m) a pagar: %1.").arg(quem.join(QStringLiteral(", ")));
    }
    if (r.diferentes > 0)
        t += QStringLiteral(" %1 creditado(s) pelo banco com valor diferente do enviado continua(m) enviado(s), "
                            "anotado(s) para conferência.")
                 .arg(r.diferentes);
    if (r.agendados > 0)
        t += QStringLiteral(" %1 agendado(s) pelo banco continua(m) enviado(s).").arg(r.agendados);
    if (r.semConfirmacao > 0)
        t += QStringLiteral(" %1 sem confirmação do banco (só ocorrências informativas) continua(m) enviado(s).")
                 .arg(r.semConfirmacao);
    if (r.outros > 0)
        t += QStringLiteral(" %1 crédito(s) de outros valores (sem linha da folha) apenas listado(s).").arg(r.outros);
    return t;
}

ConferenciaRemessa ConfereRemessaCNAB240(db::Connection &con, int empresa, const QString &mesAno, int lote,
                                         const QString &caminho, const QHash<int, Currency> &folha)
{
    ConferenciaRemessa res;
    const std::optional<QByteArray> conteudo = textfile::leArquivoRecebido(
        caminho, textfile::LimitePadraoLeitura, &res.erro, QStringLiteral("Não foi possível ler o arquivo de remessa"));
    if (!conteudo)
        return res;
    const QStringList linhas = linhasDe(*conteudo);
    for (int i = 0; i < linhas.size(); ++i)
        if (linhas[i].size() != LarguraRegistro) {
            res.erro = QStringLiteral("Linha %1: registro com %2 posições; a remessa CNAB 240 tem %3 em cada registro.")
                           .arg(i + 1)
                           .arg(linhas[i].size())
                           .arg(LarguraRegistro);
            return res;
        }
    struct Nota {
        int matFun;
        QString texto;
    };
    std::vector<Nota> notas;
    for (const QString &l : linhas) {
        if (l[13] != QLatin1Char('A'))
            continue;
        // HSBC writes "FP" and the code in 8 digits.
        const QString codigo = campo(l, 74, 75) == QLatin1String("FP") ? campo(l, 76, 83) : campo(l, 74, 79);
        const auto it = digitos(codigo) ? folha.constFind(codigo.toInt()) : folha.constEnd();
        if (it == folha.constEnd()) {
            res.naoLocalizados << QStringLiteral("Não localizado -") + campo(l, 44, 73);
            continue;
        }
        const QString naFolha = remessa::valor(*it, 15);
        if (naFolha != campo(l, 120, 134))
            notas.push_back({it.key(), QStringLiteral("00") + campo(l, 44, 53) + QStringLiteral(" Fl - ") + naFolha +
                                           QStringLiteral(" Arq - ") + campo(l, 120, 134)});
    }
    if (notas.empty())
        return res;
    db::TransactionScope tx(con);
    for (const Nota &n : notas)
        res.diferencas += int(con.execute(QStringLiteral("UPDATE FOLGERAL SET INF_PAGTO = ? WHERE EMPRESA = ? AND MESANO = ? "
                                                         "AND LOTE = ? AND MATFUN = ?"),
                                          {n.texto, empresa, mesAno, lote, n.matFun})
                                  .rowsAffected);
    tx.commit();
    return res;
}

} // namespace zuzaz
