#include "platform/office/PacoteZip.h"
#include "platform/textfile/MotivoArquivo.h"
#include "platform/textfile/TextFile.h"

#include <QFile>
#include <QSaveFile>
#include <QStringList>

#include <zip.h>

#include <algorithm>
#include <cstdio>

namespace zuzaz::office {

namespace {

// Parts larger than this are not a document's XML, and a package whose parts together
// inflate past the total is not a document either: refusing them, by the sizes the
// package declares before anything is read and by the bytes read after, keeps a damaged
// or hostile file (a few MB that inflate to gigabytes) from filling the memory.
constexpr zip_uint64_t MaxParte = 64ull * 1024 * 1024;
constexpr zip_uint64_t MaxTotal = 128ull * 1024 * 1024;

// A part's name is a path inside the package: never absolute, never a step up.
bool nomeValido(const QString &nome)
{
    if (nome.isEmpty() || nome.startsWith(QLatin1Char('/')) || nome.startsWith(QLatin1Char('\\'))
        || nome.contains(QLatin1Char(':')))
        return false;
    const QStringList passos = QString(nome).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'));
    return !passos.contains(QStringLiteral(".."));
}

// What libzip found, in Portuguese: its own texts are English ("Not a zip archive").
QString textoErro(zip_error_t *erro)
{
    switch (zip_error_code_zip(erro)) {
    case ZIP_ER_NOZIP:
        return QStringLiteral("não está no formato de um documento do Word, .docx");
    case ZIP_ER_EOF:
    case ZIP_ER_INCONS:
    case ZIP_ER_CRC:
    case ZIP_ER_ZLIB:
    case ZIP_ER_COMPRESSED_DATA:
        return QStringLiteral("o arquivo está incompleto ou danificado");
    case ZIP_ER_ENCRNOTSUPP:
    case ZIP_ER_NOPASSWD:
    case ZIP_ER_WRONGPASSWD:
        return QStringLiteral("o documento está protegido por senha");
    case ZIP_ER_COMPNOTSUPP:
        return QStringLiteral("o documento foi compactado de um modo que este sistema não lê");
    case ZIP_ER_MEMORY:
        return QStringLiteral("não há memória bastante");
    case ZIP_ER_READ:
    case ZIP_ER_WRITE:
    case ZIP_ER_SEEK:
    case ZIP_ER_TELL:
        return QStringLiteral("erro de leitura ou gravação no disco");
    default:
        return QStringLiteral("erro %1 da biblioteca zip").arg(zip_error_code_zip(erro));
    }
}

} // namespace

QList<PartePacote> lePacote(const QString &arquivo)
{
    QString mensagem;
    const std::optional<QByteArray> lido = textfile::leArquivoRecebido(arquivo, qint64(MaxTotal), &mensagem);
    if (!lido)
        throw ErroPacote(mensagem);
    const QByteArray &bytes = *lido;

    zip_error_t erro;
    zip_error_init(&erro);
    zip_source_t *fonte = zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &erro);
    zip_t *zip = fonte ? zip_open_from_source(fonte, ZIP_RDONLY, &erro) : nullptr;
    if (!zip) {
        // A file that begins as a package but has no directory at its end was cut short.
        const QString motivo = zip_error_code_zip(&erro) == ZIP_ER_NOZIP && bytes.startsWith("PK\x03\x04")
                                   ? QStringLiteral("o arquivo está incompleto ou danificado")
                                   : textoErro(&erro);
        zip_error_fini(&erro);
        if (fonte)
            zip_source_free(fonte);
        throw ErroPacote(QStringLiteral("O arquivo %1 não é um documento válido (%2).").arg(arquivo, motivo));
    }
    zip_error_fini(&erro);

    const zip_int64_t n = zip_get_num_entries(zip, 0);
    // What the package declares, checked whole before a byte is inflated.
    zip_uint64_t declarado = 0;
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(zip, zip_uint64_t(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME)) {
            zip_discard(zip);
            throw ErroPacote(QStringLiteral("O arquivo %1 está danificado.").arg(arquivo));
        }
        const QString nome = QString::fromUtf8(st.name);
        if (!nomeValido(nome)) {
            zip_discard(zip);
            throw ErroPacote(QStringLiteral("O arquivo %1 não é um documento válido: a parte \"%2\" aponta para fora "
                                            "do documento.").arg(arquivo, nome.left(200)));
        }
        if (st.valid & ZIP_STAT_SIZE) {
            if (st.size > MaxParte) {
                zip_discard(zip);
                throw ErroPacote(QStringLiteral("O arquivo %1 tem uma parte grande demais (%2).").arg(arquivo, nome));
            }
            declarado += st.size;
        }
        if (declarado > MaxTotal) {
            zip_discard(zip);
            throw ErroPacote(QStringLiteral("O arquivo %1 é grande demais para um documento: descompactado passa de "
                                            "%2 MB.").arg(arquivo).arg(MaxTotal / (1024 * 1024)));
        }
    }

    QList<PartePacote> partes;
    zip_uint64_t total = 0;
    for (zip_int64_t i = 0; i < n; ++i) {
        // Named and sized as checked above; the bytes read are bounded again below.
        PartePacote parte;
        parte.nome = QString::fromUtf8(zip_get_name(zip, zip_uint64_t(i), 0));
        zip_file_t *zf = zip_fopen_index(zip, zip_uint64_t(i), 0);
        if (!zf) {
            zip_discard(zip);
            throw ErroPacote(QStringLiteral("O arquivo %1 está danificado (%2).").arg(arquivo, parte.nome));
        }
        char buffer[65536];
        for (;;) {
            const zip_int64_t lidos = zip_fread(zf, buffer, sizeof buffer);
            total += zip_uint64_t(std::max<zip_int64_t>(lidos, 0));
            if (lidos < 0 || zip_uint64_t(parte.dados.size()) + zip_uint64_t(lidos) > MaxParte || total > MaxTotal) {
                zip_fclose(zf);
                zip_discard(zip);
                throw ErroPacote(QStringLiteral("O arquivo %1 está danificado (%2).").arg(arquivo, parte.nome));
            }
            if (lidos == 0)
                break;
            parte.dados.append(buffer, qsizetype(lidos));
        }
        zip_fclose(zf);
        partes.append(std::move(parte));
    }
    zip_discard(zip);
    return partes;
}

void gravaPacote(const QString &arquivo, const QList<PartePacote> &partes, bool)
{
    // The package is built in memory first, so nothing reaches the disk unless it is whole.
    zip_error_t erro;
    zip_error_init(&erro);
    zip_source_t *memoria = zip_source_buffer_create(nullptr, 0, 0, &erro);
    if (!memoria) {
        zip_error_fini(&erro);
        throw ErroPacote(QStringLiteral("Sem memória para montar o arquivo %1.").arg(arquivo));
    }
    zip_source_keep(memoria);
    zip_t *zip = zip_open_from_source(memoria, ZIP_TRUNCATE, &erro);
    if (!zip) {
        const QString motivo = textoErro(&erro);
        zip_error_fini(&erro);
        zip_source_free(memoria);
        throw ErroPacote(QStringLiteral("Não foi possível montar o arquivo %1 (%2).").arg(arquivo, motivo));
    }
    zip_error_fini(&erro);
    auto falha = [&](const QString &detalhe) {
        zip_discard(zip);
        zip_source_free(memoria);
        throw ErroPacote(QStringLiteral("Não foi possível montar o arquivo %1 (%2).").arg(arquivo, detalhe));
    };
    for (const PartePacote &p : partes) {
        zip_source_t *s = zip_source_buffer(zip, p.dados.constData(), zip_uint64_t(p.dados.size()), 0);
        if (!s)
            falha(p.nome);
        const zip_int64_t idx = zip_file_add(zip, p.nome.toUtf8().constData(), s, ZIP_FL_ENC_UTF_8);
        if (idx < 0) {
            zip_source_free(s);
            falha(p.nome);
        }
        zip_set_file_compression(zip, zip_uint64_t(idx), ZIP_CM_DEFLATE, 0);
    }
    if (zip_close(zip) != 0) {
        const QString motivo = textoErro(zip_get_error(zip));
        zip_discard(zip);
        zip_source_free(memoria);
        throw ErroPacote(QStringLiteral("Não foi possível montar o arquivo %1 (%2).").arg(arquivo, motivo));
    }

    QByteArray bytes;
    if (zip_source_open(memoria) == 0) {
        zip_source_seek(memoria, 0, SEEK_END);
        const zip_int64_t tamanho = zip_source_tell(memoria);
        zip_source_seek(memoria, 0, SEEK_SET);
        if (tamanho > 0) {
            bytes.resize(qsizetype(tamanho));
            if (zip_source_read(memoria, bytes.data(), zip_uint64_t(tamanho)) != tamanho)
                bytes.clear();
        }
        zip_source_close(memoria);
    }
    zip_source_free(memoria);
    if (bytes.isEmpty())
        throw ErroPacote(QStringLiteral("Não foi possível montar o arquivo %1.").arg(arquivo));

    const auto naoGrava = [&](const QString &motivo) {
        return ErroPacote(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(textfile::caminhoExibido(arquivo), motivo));
    };
    if (const QString longo = textfile::motivoCaminhoLongo(arquivo); !longo.isEmpty())
        throw naoGrava(longo);
    QSaveFile saida(arquivo);
    if (!abreSomenteDono(saida))
        throw naoGrava(textfile::motivoArquivo(saida));
    if (saida.write(bytes) != bytes.size() || !saida.commit())
        throw naoGrava(textfile::motivoArquivo(saida));
}

QList<PartePacote> pacoteDocx(const QByteArray &documentoXml)
{
    return {
        {QStringLiteral("[Content_Types].xml"),
         QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
                           "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                           "<Default Extension=\"rels\" "
                           "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                           "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
                           "<Override PartName=\"/word/document.xml\" ContentType=\"application/"
                           "vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/></Types>")},
        {QStringLiteral("_rels/.rels"),
         QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
                           "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                           "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                           "relationships/officeDocument\" Target=\"word/document.xml\"/></Relationships>")},
        {QStringLiteral("word/document.xml"), documentoXml},
    };
}

} // namespace zuzaz::office
