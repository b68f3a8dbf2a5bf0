#include "platform/office/PacoteZip.h"

#include <QFile>
#include <QSaveFile>

#include <zip.h>

#include <cstdio>

namespace zuzaz::office {

namespace {

// Parts larger than this are not a document's XML; refusing them keeps a damaged or
// hostile file from filling the memory.
constexpr zip_uint64_t MaxParte = 256ull * 1024 * 1024;

QString textoErro(zip_error_t *erro)
{
    return QString::fromUtf8(zip_error_strerror(erro));
}

} // namespace

QList<PartePacote> lePacote(const QString &arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw ErroPacote(QStringLiteral("Não foi possível abrir o arquivo %1: %2").arg(arquivo, f.errorString()));
    const QByteArray bytes = f.readAll();
    f.close();

    zip_error_t erro;
    zip_error_init(&erro);
    zip_source_t *fonte = zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &erro);
    zip_t *zip = fonte ? zip_open_from_source(fonte, ZIP_RDONLY, &erro) : nullptr;
    if (!zip) {
        const QString motivo = textoErro(&erro);
        zip_error_fini(&erro);
        if (fonte)
            zip_source_free(fonte);
        throw ErroPacote(QStringLiteral("O arquivo %1 não é um documento válido (%2).").arg(arquivo, motivo));
    }
    zip_error_fini(&erro);

    QList<PartePacote> partes;
    const zip_int64_t n = zip_get_num_entries(zip, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(zip, zip_uint64_t(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME)) {
            zip_discard(zip);
            throw ErroPacote(QStringLiteral("O arquivo %1 está danificado.").arg(arquivo));
        }
        PartePacote parte;
        parte.nome = QString::fromUtf8(st.name);
        if ((st.valid & ZIP_STAT_SIZE) && st.size > MaxParte) {
            zip_discard(zip);
            throw ErroPacote(QStringLiteral("O arquivo %1 tem uma parte grande demais (%2).").arg(arquivo, parte.nome));
        }
        zip_file_t *zf = zip_fopen_index(zip, zip_uint64_t(i), 0);
        if (!zf) {
            zip_discard(zip);
            throw ErroPacote(QStringLiteral("O arquivo %1 está danificado (%2).").arg(arquivo, parte.nome));
        }
        char buffer[65536];
        for (;;) {
            const zip_int64_t lidos = zip_fread(zf, buffer, sizeof buffer);
            if (lidos < 0 || zip_uint64_t(parte.dados.size()) + zip_uint64_t(lidos) > MaxParte) {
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

void gravaPacote(const QString &arquivo, const QList<PartePacote> &partes, bool ownerOnly)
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
        const QString motivo = QString::fromUtf8(zip_strerror(zip));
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

    QSaveFile saida(arquivo);
    if (!saida.open(QIODevice::WriteOnly))
        throw ErroPacote(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(arquivo, saida.errorString()));
    if (ownerOnly && !saida.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        saida.cancelWriting();
        throw ErroPacote(QStringLiteral("Não foi possível proteger o arquivo %1.").arg(arquivo));
    }
    if (saida.write(bytes) != bytes.size() || !saida.commit())
        throw ErroPacote(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(arquivo, saida.errorString()));
}

} // namespace zuzaz::office
