-- The company's e-mail password is kept sealed with the installation's key: the sealed
-- text is longer than the typed password. A password stored before sealing stays as it
-- is and is sealed when the company is next saved.
ALTER TABLE EMPRESA ALTER SMTPSENHA TYPE VARCHAR(300);
