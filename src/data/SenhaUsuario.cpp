#include "SenhaUsuario.h"

#include "Embaralha.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSetTypes.h"
#include "platform/db/FbConnection.h"
#include "platform/system/Cofre.h"
#include "platform/ui/Prompter.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>

namespace zuzaz {

namespace {

const QString Prefixo = QStringLiteral("pbkdf2-sha256");
constexpr int TamanhoSal = 16;
constexpr int TamanhoChave = 32;

QString semBrancosEmVolta(const QString &texto)
{
    qsizetype inicio = 0;
    qsizetype fim = texto.size();
    while (inicio < fim && texto.at(inicio) == QLatin1Char(' '))
        ++inicio;
    while (fim > inicio && texto.at(fim - 1) == QLatin1Char(' '))
        --fim;
    return texto.mid(inicio, fim - inicio);
}

QByteArray deriva(const QString &senha, const QByteArray &sal, int iteracoes)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, semBrancosEmVolta(senha).toUtf8(), sal,
                                              iteracoes, TamanhoChave);
}

// Compares without stopping at the first difference.
bool iguais(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    unsigned char diferenca = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diferenca |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diferenca == 0;
}

} // namespace

QString HashSenha(const QString &senha)
{
    QByteArray sal(TamanhoSal, Qt::Uninitialized);
    QRandomGenerator *gerador = QRandomGenerator::system();
    for (char &c : sal)
        c = static_cast<char>(gerador->bounded(256));
    const QByteArray chave = deriva(senha, sal, IteracoesSenha);
    return Prefixo + QLatin1Char('$') + QString::number(IteracoesSenha) + QLatin1Char('$') +
           QString::fromLatin1(sal.toBase64()) + QLatin1Char('$') + QString::fromLatin1(chave.toBase64());
}

bool SenhaHashConfere(const QString &senhaDigitada, const QString &hashGravado)
{
    const QStringList partes = hashGravado.trimmed().split(QLatin1Char('$'));
    if (partes.size() != 4 || partes[0] != Prefixo)
        return false;
    bool ok = false;
    const int iteracoes = partes[1].toInt(&ok);
    if (!ok || iteracoes < 1)
        return false;
    const QByteArray sal = QByteArray::fromBase64(partes[2].toLatin1());
    const QByteArray chave = QByteArray::fromBase64(partes[3].toLatin1());
    if (sal.isEmpty() || chave.isEmpty())
        return false;
    return iguais(deriva(senhaDigitada, sal, iteracoes), chave);
}

ConferenciaSenha ConfereSenhaUsuario(const QString &senhaDigitada, const QString &senhaEmbaralhada,
                                     const QString &hashGravado)
{
    if (!hashGravado.trimmed().isEmpty())
        return SenhaHashConfere(senhaDigitada, hashGravado) ? ConferenciaSenha::Confere : ConferenciaSenha::Errada;
    return SenhaConfere(senhaDigitada, senhaEmbaralhada) ? ConferenciaSenha::ConfereMigrar : ConferenciaSenha::Errada;
}

void GravaSenhaUsuario(db::Connection &connection, int codUsu, const QString &senha)
{
    connection.execute(QStringLiteral("UPDATE USUARIOS SET SENHA_HASH = ?, SENHA = NULL WHERE CODUSU = ?"),
                       {HashSenha(senha), codUsu});
}

void DefineSenhaRegistro(ClientDataSet &usuarios, const QString &senha)
{
    usuarios.fieldByName(QStringLiteral("SENHA_HASH")).setAsString(HashSenha(senha));
    usuarios.fieldByName(QStringLiteral("SENHA")).clear();
}

void GaranteColunaSenhaHash(db::Connection &connection)
{
    const auto r = connection.execute(
        QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'USUARIOS' "
                       "AND RDB$FIELD_NAME = 'SENHA_HASH'"));
    if (!r.rows.empty() && r.rows[0][0].toLongLong() > 0)
        return;
    try {
        connection.execute(QStringLiteral("ALTER TABLE USUARIOS ADD SENHA_HASH VARCHAR(120)"));
    } catch (const db::DbError &) {
        // Another workstation added it at the same moment.
        const auto again = connection.execute(
            QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'USUARIOS' "
                           "AND RDB$FIELD_NAME = 'SENHA_HASH'"));
        if (again.rows.empty() || again.rows[0][0].toLongLong() == 0)
            throw;
    }
}

bool CampoDeSenha(const QString &tabela, const QString &campo)
{
    Q_UNUSED(tabela);
    const QString c = campo.trimmed().toUpper();
    // The company's e-mail (SMTP) password too: it opens the office's mailbox.
    return c == QLatin1String("SENHA") || c == QLatin1String("SENHA_HASH") || c == QLatin1String("SENHAWEB") ||
           c == QLatin1String("SENHA_WEB") || c == QLatin1String("SMTPSENHA");
}

void SelaSenhaEmail(ClientDataSet &empresa)
{
    Field *f = empresa.findField(QStringLiteral("SMTPSENHA"));
    if (!f || f->isNull())
        return;
    const QString digitada = f->asString();
    if (digitada.isEmpty() || cofre::selado(digitada))
        return;
    QString erro;
    const auto selada = cofre::sela(digitada, &erro);
    if (!selada) {
        ShowMessage(QStringLiteral("A senha do e-mail não foi gravada: ") + erro);
        throw Abort{};
    }
    if (f->size() > 0 && selada->size() > f->size()) {
        ShowMessage(QStringLiteral("A senha do e-mail não foi gravada: ela tem caracteres demais."));
        throw Abort{};
    }
    f->setAsString(*selada);
}

} // namespace zuzaz
