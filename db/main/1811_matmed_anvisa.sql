-- Materials and medicines: the health agency's code of each item and its code in the
-- supplementary-health terminology (TUSS), loaded from a spreadsheet on the support console.
CREATE TABLE MATMED_ANVISA (
    CODANVISA   VARCHAR(30) NOT NULL,
    CODTUSS     VARCHAR(30),
    CONSTRAINT PK_MATMED_ANVISA PRIMARY KEY (CODANVISA)
);
