-- The responsible payer's document of a multiple-link entry is kept as the entry screens show it,
-- with the punctuation of its mask (CNPJ "99.999.999/9999-99" is 18 characters); comparisons
-- between entries use its digits.
ALTER TABLE KPXF_EMP_TCOLCON_MVINC ALTER COLUMN BDCNPJRESP TYPE VARCHAR(18);
