-- The standard history (code of the company's history plan) an online posting formula carries
-- into the accounting entries it writes; empty for a posting told by its complement alone.
ALTER TABLE TCONF_CONTAS_ONLINE ADD BDCODTPHI INTEGER;
