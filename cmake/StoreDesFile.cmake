# cmake -DPREP=m7prep -DHOST_INI=host.ini -DCARRAVEL_INI=carravel.ini -DKEY_NAME=TaskTableKey -DSOURCE=plain
#       -DTARGET=stored -P StoreDesFile.cmake
# Stores a plain file DES-ciphered under the key that carravel.ini keeps as a stored text under KEY_NAME,
# so that the key is written down in one place only.
file(STRINGS ${CARRAVEL_INI} key_lines REGEX "^${KEY_NAME}=")
list(GET key_lines 0 key_line)
string(REGEX REPLACE "^${KEY_NAME}=" "" stored_key "${key_line}")
execute_process(COMMAND ${PREP} unscramble-text --config ${HOST_INI} ${stored_key}
                OUTPUT_VARIABLE key OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
get_filename_component(target_dir ${TARGET} DIRECTORY)
file(MAKE_DIRECTORY ${target_dir})
execute_process(COMMAND ${PREP} des-store-file --key ${key} ${SOURCE} ${TARGET} COMMAND_ERROR_IS_FATAL ANY)
