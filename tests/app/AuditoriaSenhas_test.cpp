// Passwords never reach the audit log: neither a user's nor the company's e-mail password,
// in a new snapshot or in an old one shown again.
#include "data/Auditoria.h"
#include "platform/dataset/ClientDataSet.h"

#include <gtest/gtest.h>

using namespace zuzaz;

namespace {

TEST(AuditoriaSenhas, TheCompanysMailPasswordStaysOutOfEverySnapshot)
{
    ClientDataSet empresa;
    empresa.addFieldDef(QStringLiteral("CODIGO"), FieldType::Integer);
    empresa.addFieldDef(QStringLiteral("SMTP"), FieldType::String, 60);
    empresa.addFieldDef(QStringLiteral("SMTPSENHA"), FieldType::String, 60);
    empresa.createDataSet();
    empresa.append();
    empresa.fieldByName(QStringLiteral("CODIGO")).setAsInteger(1);
    empresa.fieldByName(QStringLiteral("SMTP")).setAsString(QStringLiteral("smtp.escritorio.com.br"));
    empresa.fieldByName(QStringLiteral("SMTPSENHA")).setAsString(QStringLiteral("segredo"));
    empresa.post();
    const QString texto = textoRegistroLog(empresa);
    EXPECT_TRUE(texto.contains(QStringLiteral("SMTP.....: smtp.escritorio.com.br"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("segredo"))) << texto.toStdString();
    // A snapshot written before, shown in the audit viewer.
    EXPECT_EQ(ocultaSenhasDoRegistro(QStringLiteral("CODIGO.....: 1\r\nSMTPSENHA.....: segredo\r\nSMTP.....: x")),
              QStringLiteral("CODIGO.....: 1\r\nSMTP.....: x"));
}

} // namespace
