# The bin folder is the application folder: the host program, the plug-ins and the platform libraries lie
# side by side there, and the files they read lie under the relative names they look for. This lays out
# the files of resources/ in it at build time (again whenever a resource file changes).
#
# M7_APP_FOLDER_LAYOUT pairs a folder of resources/ with its place in the application folder:
#   config     host.ini, where the host program reads its settings (host/host_application.h)
#   dict       the code tables of the dictionary service, beside config (host/host_config.h)
#   forms      the form layouts, where the layout library looks by default (vcl/layout/layout_library.h)
#   scenarios  the demo's scenario data
#   mirex      files of the employer edition's sub-application folder (the home-page layout)
#   appcoms    "AppComs\Main\JexStatic.cfg", the installation's static settings (a sample)
#   appmodules "AppModules\MIREX\AppComs\Difference\Differ.json", the employer module's regional switches
# fonts/ is set up by the UI library itself (bin/fonts).
set(M7_APP_FOLDER_LAYOUT
  config    resources/config
  dict      resources/dict
  forms     resources/forms
  scenarios resources/scenarios
  mirex     AppModules/MIREX
  appcoms   AppComs
  appmodules AppModules)

# m7_add_app_folder(target): target (a program run from the bin folder) gets the laid-out folder.
function(m7_add_app_folder target)
  if(NOT TARGET m7_app_folder)
    file(GLOB_RECURSE resource_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/resources/*)
    set(commands)
    set(pairs ${M7_APP_FOLDER_LAYOUT})
    while(pairs)
      list(POP_FRONT pairs source destination)
      if(IS_DIRECTORY ${PROJECT_SOURCE_DIR}/resources/${source})
        list(APPEND commands COMMAND ${CMAKE_COMMAND} -E copy_directory
             ${PROJECT_SOURCE_DIR}/resources/${source} ${M7_BIN_DIR}/${destination})
      endif()
    endwhile()
    set(stamp ${CMAKE_BINARY_DIR}/app_folder.stamp)
    add_custom_command(OUTPUT ${stamp} ${commands} COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
                       DEPENDS ${resource_files} COMMENT "Laying out the application folder in ${M7_BIN_DIR}")
    add_custom_target(m7_app_folder DEPENDS ${stamp})
  endif()
  add_dependencies(${target} m7_app_folder)
endfunction()
