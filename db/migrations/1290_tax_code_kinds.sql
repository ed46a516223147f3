-- The document a tax of TIMPOSTO is paid or declared with (BDDOCARRECADACAO): 1 the GPS, 2 the
-- DARF, 3 the SEFIP file (GFIP); 15 to 18 the union contribution guides. Each guide screen's
-- "Imposto:" field takes, and its consult lists, the taxes of its own document only.
CREATE VIEW VW_TIMPOSTO_GPS AS
SELECT I.BDCODIMP, I.BDDESCIMP, I.BDCODREC, I.BDDIAVENCTO FROM TIMPOSTO I WHERE I.BDDOCARRECADACAO = 1;
CREATE VIEW VW_TIMPOSTO_DARF AS
SELECT I.BDCODIMP, I.BDDESCIMP, I.BDCODREC, I.BDDIAVENCTO FROM TIMPOSTO I WHERE I.BDDOCARRECADACAO = 2;
